// The shared files of the door's directory as other programs and other BBS packages leave them:
// names holding control characters, bulletins that are links into the BBS's own folders, and
// record files that end in part of a record.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/visit_fixture.h"
#include "messages/store/message_record.h"
#include "messages/store/waiting_messages.h"
#include "records/interbbs_record.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;

// Seed 7 deals a game the computer begins, so the first key goes to the command prompt.
constexpr unsigned kComputerBegins = 7;

// A name as a BBS wrote it into its drop file: a cursor move and a bell inside.
const std::string kRawName = "EVIL\x1B[5;5H\aNAME";
const std::string kShownName = "EVIL [5;5H NAME";

records::PlayerRecord Player(const std::string& name, const char* month, double score) {
  records::PlayerRecord record;
  record.CreatedMonth = month;
  record.Name = name;
  record.Score = score;
  record.TotalPlays = 3;
  record.LastPlayDate = std::string(month) + "-10-96";
  record.PlaysToday = 1;
  return record;
}

class VisitSharedFilesTest : public VisitTest {
 protected:
  // From the title to the table, then straight to the end of the visit through the standings.
  void QuitAtOnce(const char* standings = "TOP        PLAYERS") {
    ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
    Key("n");
    ASSERT_TRUE(Screen().Contains(" YOUR TURN ")) << Screen().Dump();
    Key("q");
    ASSERT_TRUE(Screen().Contains(standings)) << Screen().Dump();
  }

  // HINGES.ERR without the time of each line.
  std::string ErrorLog() const {
    if (!FileExists("HINGES.ERR")) return "";
    static const std::regex kTime(" AT \\d\\d:\\d\\d:\\d\\d");
    return std::regex_replace(dir_.Read("HINGES.ERR"), kTime, " AT hh:mm:ss");
  }
};

TEST_F(VisitSharedFilesTest, AStoredNameReachesTheListAndTheBulletinsAsPlainText) {
  WritePlayers({Player(kRawName, "02", 300)});
  DoorProcess& door = Start(kComputerBegins);
  QuitAtOnce();
  const auto [row, col] = Screen().Find(kShownName);
  EXPECT_EQ(row, 7) << Screen().Dump();
  EXPECT_EQ(Screen().Bells(), 0);
  EXPECT_EQ(door.CallerBytes().find("\x1B[5;5H"), std::string::npos);
  Key("\r");
  ExpectBackAtTheBbs();
  for (const char* bulletin : {"MARLOBUL.TXT", "MARLOBUL.ANS"}) {
    const std::string text = dir_.Read(bulletin);
    EXPECT_NE(text.find(kShownName), std::string::npos) << bulletin;
    EXPECT_EQ(text.find("\x1B[5;5H"), std::string::npos) << bulletin;
    EXPECT_EQ(text.find('\a'), std::string::npos) << bulletin;
  }
}

TEST_F(VisitSharedFilesTest, AStoredNameGoesIntoTheHallOfFameAsPlainText) {
  WritePlayers({Player(kRawName, "01", 500)});  // last month's winner
  SetConfigLine(10, "HOFCOPY.TXT");
  DoorProcess& door = Start(kComputerBegins);
  QuitAtOnce();
  Key("\r");
  ASSERT_TRUE(Screen().Contains("Hall of Fame")) << Screen().Dump();
  EXPECT_TRUE(Screen().Contains("01/96  " + kShownName + "...............")) << Screen().Dump();
  EXPECT_EQ(door.CallerBytes().find("\x1B[5;5H"), std::string::npos);
  EXPECT_EQ(Screen().Bells(), 0);
  Key("\r");
  ExpectBackAtTheBbs();
  for (const char* file : {"LRKHOF.ASC", "LRKHOF.ANS", "HOFCOPY.TXT"}) {
    const std::string text = dir_.Read(file);
    EXPECT_NE(text.find(kShownName + "..."), std::string::npos) << file;
    EXPECT_EQ(text.find("\x1B[5;5H"), std::string::npos) << file;
    EXPECT_EQ(text.find('\a'), std::string::npos) << file;
  }
}

// The sysop links the bulletins into the BBS's text folder; the links stay and the files they
// lead to get the new lists.
TEST_F(VisitSharedFilesTest, BulletinsAreWrittenThroughTheLinksToThem) {
  dir_.Write("bbs/text/marlo.txt", "last week's list\r\n");
  fs::create_symlink("bbs/text/marlo.txt", dir_ / "MARLOBUL.TXT");
  fs::create_symlink(fs::absolute(dir_ / "bbs/text/marlo.ans"), dir_ / "MARLOBUL.ANS");
  WritePlayers({Player("ALICE", "02", 300)});
  Start(kComputerBegins);
  QuitAtOnce();
  Key("\r");
  ExpectBackAtTheBbs();
  EXPECT_TRUE(fs::is_symlink(dir_ / "MARLOBUL.TXT"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "MARLOBUL.ANS"));
  for (const char* file : {"bbs/text/marlo.txt", "bbs/text/marlo.ans"}) {
    const std::string text = dir_.Read(file);
    EXPECT_NE(text.find("MARLO  POKER        TOP        PLAYERS"), std::string::npos) << file;
    EXPECT_NE(text.find("ALICE"), std::string::npos) << file;
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_ / "bbs/text"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"marlo.ans", "marlo.txt"})) << "nothing left over";
}

// MARLO.ISC cut short by an outside program: within its header, or after its last whole entry.
// The visit plays on; every whole record is kept, the cut bytes are overwritten by the next
// record appended, and HINGES.ERR says once what was found.
TEST_F(VisitSharedFilesTest, AnInterBbsFileEndingInACutRecordIsReadUpToItsLastWholeRecord) {
  SetConfigLine(32, "1");
  records::InterBbsHeader header;
  header.PriorWinnerName = "ANN WINNER";
  header.PriorWinnerBbs = "THE OTHER BOARD";
  header.PriorWinnerScore = 1234;
  records::InterBbsEntry other;
  other.Bbs = "THE OTHER BOARD";
  other.Name = "JOHN SMITH";
  other.Score = 2500;
  other.Date = "02-14";
  other.Plays = "   17";
  const records::InterBbsRecordBytes headerBytes = records::EncodeInterBbsHeader(header);
  const records::InterBbsRecordBytes otherBytes = records::EncodeInterBbsEntry(other);
  const std::string whole = std::string(headerBytes.begin(), headerBytes.end()) +
                            std::string(otherBytes.begin(), otherBytes.end());
  struct Case {
    const char* Name;
    std::string File;
    std::size_t WholeRecords;
  } cases[] = {
      {"cut in the header", whole.substr(0, 100), 0},
      {"cut after an entry", whole + whole.substr(0, 100), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(dir_ / "HINGES.ERR");
    fs::remove(dir_ / "MARLO.USR");
    dir_.Write(records::kInterBbsFileName, c.File);
    DoorProcess& door = Start(kComputerBegins);
    QuitAtOnce("Inter-BBS Standings");
    if (c.WholeRecords == 2) {
      EXPECT_TRUE(Screen().Contains("JOHN SMITH")) << Screen().Dump();
    }
    Key("\r");
    ExpectBackAtTheBbs();
    EXPECT_EQ(door.CallerBytes().find("Input Past End"), std::string::npos);

    const std::string after = dir_.Read(records::kInterBbsFileName);
    ASSERT_EQ(after.size(),
              (std::max<std::size_t>(c.WholeRecords, 1) + 1) * records::kInterBbsRecordSize)
        << "the caller's entry over the cut bytes";
    if (c.WholeRecords == 2) {
      EXPECT_EQ(after.substr(records::kInterBbsRecordSize, records::kInterBbsRecordSize),
                std::string(otherBytes.begin(), otherBytes.end()));
    }
    const records::InterBbsEntry caller =
        records::DecodeInterBbsEntry(std::span<const platform::Byte, records::kInterBbsRecordSize>(
            reinterpret_cast<const platform::Byte*>(after.data() + after.size() -
                                                    records::kInterBbsRecordSize),
            records::kInterBbsRecordSize));
    EXPECT_EQ(caller.Name.substr(0, 8), "JOHN DOE");
    EXPECT_EQ(ErrorLog(), "Hinges: MARLO.ISC holds 100 bytes after its " +
                              std::to_string(c.WholeRecords) +
                              " whole records, left for the next record  ON 02-15-1996 AT hh:mm:ss"
                              "\r\n")
        << "one line";
  }
}

// MARLO.MSG cut short after its last whole note: the waiting notes are counted from the whole
// ones and HINGES.ERR says once what was found. (That a note saved goes over the cut bytes is
// shown with the message file itself.)
TEST_F(VisitSharedFilesTest, AMessageFileEndingInACutRecordIsReadUpToItsLastWholeNote) {
  messages::MessageRecord note;  // for another player, so the visit goes as any other
  note.Status = messages::kNoteLive;
  note.ToName = "ALICE";
  note.ToBbs = "The Marlo Test BBS";
  note.FromName = "BOB";
  note.FromBbs = "The Marlo Test BBS";
  note.Subject = "Hello";
  const messages::MessageRecordBytes bytes = messages::EncodeMessageRecord(note);
  const std::string file =
      std::string(bytes.begin(), bytes.end()) + std::string(bytes.begin(), bytes.begin() + 500);
  dir_.Write(messages::kMessageFileName, file);
  DoorProcess& door = Start(kComputerBegins);
  QuitAtOnce();
  Key("\r");
  ExpectBackAtTheBbs();
  EXPECT_EQ(door.CallerBytes().find("Input Past End"), std::string::npos);
  EXPECT_EQ(dir_.Read(messages::kMessageFileName), file) << "nothing whole was lost";
  EXPECT_EQ(ErrorLog(),
            "Hinges: MARLO.MSG holds 500 bytes after its 1 whole records, left for the next "
            "record  ON 02-15-1996 AT hh:mm:ss\r\n");
}

}  // namespace
}  // namespace marlo::e2e
