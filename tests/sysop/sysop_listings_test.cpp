// The listings and edits of marlo-sysop on fixture files, run as the sysop runs them in the
// door's directory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/store/new_note.h"
#include "sysop/sysop_fixture.h"

namespace marlo::sysop {
namespace {

using SysopListingsTest = SysopDirTest;

std::vector<std::string> Config(const std::string& bbs) {
  std::vector<std::string> lines = {"DOOR.SYS", bbs,       "Jane", "Sysop", "0", "5",  "0", "NONE",
                                    "NONE",     "HOF.TXT", "NONE", "2",     "4", "30", "Y", "Y"};
  for (int k = 0; k < 10; ++k) lines.push_back("000=00/00");
  for (int k = 0; k < 5; ++k) lines.push_back("XXXX/YYYY");
  for (const char* line : {"1", "N", "10", "0", "N", "Y"}) lines.push_back(line);
  return lines;
}

void WriteConfig(const std::string& path, const std::string& bbs) {
  std::string text;
  for (const std::string& line : Config(bbs)) text += line + "\r\n";
  SysopDirTest::Write(path, text);
}

TEST_F(SysopListingsTest, PlayersAsATableAndAsJson) {
  records::PlayerRecord ann = Player("ANN \x1B[2J", 1234);  // a name with an escape in it
  ann.ColourPref = 'N';
  WritePlayers({ann, Player("B\x84RBEL", 0, "02-15-96")});
  const SysopRun table = Sysop({"players"});
  EXPECT_EQ(table.Status, 0) << table.Err;
  EXPECT_EQ(table.Out,
            "#  NAME      SCORE  PLAYS  TODAY  LAST PLAY   COLOUR\n"
            "1  ANN  [2J   1234      3      1  1996-02-14  no\n"
            "2  B\xC3\xA4RBEL        0      3      1  1996-02-15  yes\n");
  EXPECT_EQ(table.Err, "");
  const SysopRun json = Sysop({"players", "--json"});
  EXPECT_EQ(json.Out,
            "{\"version\":1,\"players\":["
            "{\"record\":1,\"name\":\"ANN \\u001b[2J\",\"score\":1234,\"plays\":3,"
            "\"plays_today\":1,\"last_play\":\"1996-02-14\",\"colour\":false},"
            "{\"record\":2,\"name\":\"B\xC3\xA4RBEL\",\"score\":0,\"plays\":3,"
            "\"plays_today\":1,\"last_play\":\"1996-02-15\",\"colour\":true}]}\n");
  EXPECT_EQ(Sysop({"players"}).Out.find('\x1B'), std::string::npos);
}

TEST_F(SysopListingsTest, NotesAsATableAndAsJson) {
  messages::MessageRecord read = messages::NewNote({.ToName = "ANN",
                                                    .ToBbs = "Here",
                                                    .Subject = "OLD",
                                                    .FromPlayerName = "BOB",
                                                    .FromBbs = "Here",
                                                    .SentDate = "02-01-1996"},
                                                   "x");
  read.Status = messages::kNoteRead;
  WriteNotes({read, messages::NewNote({.ToName = "CAROL",
                                       .ToBbs = "There",
                                       .Subject = "HELLO",
                                       .FromPlayerName = "ANN",
                                       .FromBbs = "Here",
                                       .SentDate = "02-14-1996"},
                                      "Good game")});
  EXPECT_EQ(Sysop({"notes"}).Out,
            "SLOT  FROM  FROM BBS  TO     TO BBS  SENT        SUBJECT  READ\n"
            "   1  BOB   Here      ANN    Here    1996-02-01  OLD      yes\n"
            "   2  ANN   Here      CAROL  There   1996-02-14  HELLO    no\n");
  const std::string json = Sysop({"notes", "--json"}).Out;
  EXPECT_NE(json.find("{\"slot\":2,\"from\":{\"name\":\"ANN\",\"bbs\":\"Here\"},"
                      "\"to\":{\"name\":\"CAROL\",\"bbs\":\"There\"},\"sent\":\"1996-02-14\","
                      "\"subject\":\"HELLO\",\"read\":false,\"text\":[\"Good game\"]}"),
            std::string::npos)
      << json;
}

TEST_F(SysopListingsTest, InterBbsStandingsInStandingsOrder) {
  records::InterBbsHeader header;
  header.PriorMonth = "01";
  header.PriorWinnerName = "ZED";
  header.PriorWinnerScore = 777;
  header.PriorWinnerBbs = "There";
  header.WriterVersion = " 4.4";
  WriteInterBbs(header,
                {Entry("Here", "ANN", 10), Entry("There", "CAROL", 250), Entry("Here", "BOB", 0)});
  EXPECT_EQ(Sysop({"interbbs"}).Out,
            "prior month:   1996-01\n"
            "prior winner:  ZED, There, 777\n"
            "written by:    version 4.4\n"
            "\n"
            "#  NAME   SCORE  PLAYS  BBS    LAST PLAY   LOC\n"
            "1  CAROL    250      3  There  1996-02-14\n"
            "2  ANN       10      3  Here   1996-02-14\n"
            "3  BOB        0      3  Here   1996-02-14\n");
  const std::string json = Sysop({"interbbs", "--json"}).Out;
  EXPECT_EQ(json.rfind("{\"version\":1,\"prior_winner\":{\"month\":\"1996-01\",\"name\":\"ZED\","
                       "\"score\":777,\"bbs\":\"There\"},\"writer_version\":\"4.4\",\"entries\":[",
                       0),
            0u)
      << json;
  EXPECT_NE(json.find("{\"place\":1,\"name\":\"CAROL\",\"score\":250,\"plays\":3,"
                      "\"bbs\":\"There\",\"location\":\"\",\"last_play\":\"1996-02-14\"}"),
            std::string::npos)
      << json;
}

TEST_F(SysopListingsTest, APlayersScoreIsSetAndAPlayerRemoved) {
  WritePlayers({Player("ANN", 10), Player("BOB", 20), Player("Ann", 30)});
  WriteConfig("A.CFG", "Here");
  WriteInterBbs({}, {Entry("Here", "ANN", 10), Entry("There", "ANN", 5)});

  SysopRun run = Sysop({"player", "ann", "--score", "500"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(Sysop({"players"}).Out,
            "#  NAME  SCORE  PLAYS  TODAY  LAST PLAY   COLOUR\n"
            "1  ANN     500      3      1  1996-02-14  yes\n"
            "2  BOB      20      3      1  1996-02-14  yes\n"
            "3  Ann     500      3      1  1996-02-14  yes\n")
      << "every record of the name, as the door posts";

  run = Sysop({"player", "ANN", "--delete", "--config", "A.CFG"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "ANN removed: 2 player record(s), 1 inter-BBS entry\n");
  EXPECT_EQ(Read(records::kPlayerFileName).size(), records::kPlayerRecordSize);
  EXPECT_EQ(Read(records::kInterBbsFileName).size(), 2 * records::kInterBbsRecordSize)
      << "the entry at the other BBS stays";

  run = Sysop({"player", "NOBODY", "--score", "1"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "marlo-sysop: no player NOBODY in MARLO.USR\n");
}

TEST_F(SysopListingsTest, ANoteIsRemovedBySlot) {
  WriteNotes({messages::NewNote({.ToName = "ANN",
                                 .ToBbs = "Here",
                                 .Subject = "A",
                                 .FromPlayerName = "BOB",
                                 .FromBbs = "Here",
                                 .SentDate = "02-14-1996"},
                                "x")});
  EXPECT_EQ(Sysop({"note", "1", "--delete"}).Status, 0);
  EXPECT_NE(Sysop({"notes"}).Out.find("yes\n"), std::string::npos);
  const SysopRun missing = Sysop({"note", "2", "--delete"});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Err, "marlo-sysop: no note in slot 2 of MARLO.MSG\n");
}

TEST_F(SysopListingsTest, TheMonthlyResetRunsOnDemandAndKeepsThePlayerFile) {
  WriteConfig("A.CFG", "Here");
  WritePlayers({Player("ANN", 10, "01-20-96"), Player("BOB", 1234, "01-21-96")});
  const std::string players = Read(records::kPlayerFileName);

  SysopRun run = Sysop({"maintenance", "--config", "A.CFG", "--dry-run"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "dry run, nothing changed; the monthly reset would:\n"
            "  add BOB (1234) to the hall of fame LRKHOF.ASC / LRKHOF.ANS (copied to HOF.TXT, "
            "every entry kept)\n"
            "  keep MARLO.USR (2 players) as MARLO.USR.1996-02-15: every player starts the month "
            "at 0\n");
  EXPECT_EQ(Read(records::kPlayerFileName), players);
  for (const char* file : {"LRKHOF.ASC", "LRKHOF.ANS", "HOF.TXT", "MARLO.USR.1996-02-15"}) {
    EXPECT_FALSE(std::filesystem::exists(file)) << file;
  }

  run = Sysop({"maintenance", "--config", "A.CFG"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "monthly reset done:\n"
            "  added BOB (1234) to the hall of fame LRKHOF.ASC / LRKHOF.ANS (copied to HOF.TXT, "
            "every entry kept)\n"
            "  kept MARLO.USR (2 players) as MARLO.USR.1996-02-15: every player starts the month "
            "at 0\n");
  EXPECT_FALSE(std::filesystem::exists(records::kPlayerFileName));
  EXPECT_EQ(Read("MARLO.USR.1996-02-15"), players) << "the file it replaced, kept whole";
  const std::string hallOfFame = Read("LRKHOF.ASC");
  EXPECT_NE(hallOfFame.find("01/96  BOB........................... "
                            "    1234"),
            std::string::npos)
      << hallOfFame;
  EXPECT_NE(hallOfFame.find("Here"), std::string::npos) << "the BBS's name of line 2";
  EXPECT_EQ(Read("HOF.TXT"), hallOfFame) << "the copy line 10 names";
  // The facts went to the records code as arguments: the door's process-wide records are as
  // they were.
  EXPECT_EQ(bbs::Caller().BbsName, "");
  EXPECT_EQ(records::Visit().PlainHallOfFameCopyName, "NONE");

  WritePlayers({Player("CAROL", 0, "02-15-96")});
  run = Sysop({"maintenance", "--config", "A.CFG"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("added no one to the hall of fame: no player scored above 0"),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("as MARLO.USR.1996-02-15.2:"), std::string::npos) << run.Out;
  EXPECT_EQ(Read("MARLO.USR.1996-02-15"), players) << "an earlier copy is never replaced";
  EXPECT_EQ(Read("LRKHOF.ASC"), hallOfFame);

  run = Sysop({"maintenance", "--config", "A.CFG"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "no MARLO.USR here: no month to reset\n");
}

// The rule of every listing: a file that is not there is an empty list, with a note.
TEST_F(SysopListingsTest, AListingOfAFileNotThereIsEmptyWithANote) {
  const struct {
    const char* Command;
    const char* Table;
    const char* Json;
    const char* Note;
  } cases[] = {
      {"players", "#  NAME  SCORE  PLAYS  TODAY  LAST PLAY  COLOUR\n",
       "{\"version\":1,\"players\":[]}\n",
       "marlo-sysop: no MARLO.USR here (the door makes it when it first needs it): no players\n"},
      {"notes", "SLOT  FROM  FROM BBS  TO  TO BBS  SENT  SUBJECT  READ\n",
       "{\"version\":1,\"notes\":[]}\n",
       "marlo-sysop: no MARLO.MSG here (the door makes it when it first needs it): no notes\n"},
      {"interbbs", "#  NAME  SCORE  PLAYS  BBS  LAST PLAY  LOC\n",
       "{\"version\":1,\"prior_winner\":null,\"writer_version\":null,\"entries\":[]}\n",
       "marlo-sysop: no MARLO.ISC here (the door makes it when it first needs it): no "
       "standings\n"},
  };
  for (const auto& c : cases) {
    SysopRun run = Sysop({c.Command});
    EXPECT_EQ(run.Status, 0) << c.Command;
    EXPECT_EQ(run.Out, c.Table);
    EXPECT_EQ(run.Err, c.Note);
    run = Sysop({c.Command, "--json"});
    EXPECT_EQ(run.Status, 0) << c.Command;
    EXPECT_EQ(run.Out, c.Json);
    EXPECT_EQ(run.Err, c.Note);
  }
  EXPECT_TRUE(std::filesystem::is_empty(".")) << "a listing makes no file";
}

}  // namespace
}  // namespace marlo::sysop
