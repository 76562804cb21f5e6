// MARLO.ISC as the door keeps it beside the outside exchange, the standings screen built from it
// and the two bulletins.
#include "records/interbbs_file.h"
#include "records/game_start.h"
#include "records/interbbs_screen.h"
#include "records/write_bulletins.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "bbs/caller_state.h"
#include "door/framework_state.h"
#include "platform/console.h"
#include "platform/text_field.h"
#include "records/interbbs_copy.h"
#include "records/player_file_fixture.h"
#include "records/stored_players.h"
#include "records/visit_values.h"
#include "support/console_screen.h"
#include "support/nodes_at_once.h"

namespace marlo::records {
namespace {

InterBbsRecordBytes Bytes(const std::string& file, std::size_t record) {
  InterBbsRecordBytes bytes{};
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>((record - 1) * kInterBbsRecordSize),
              kInterBbsRecordSize, bytes.begin());
  return bytes;
}

// The colours of the standings screen: h white on red, w white, b blinking light red, r light
// red, g light green, c light cyan, y yellow.
const test::ColourLegend kStandingsColours = {
    {'h', {15, 4}}, {'w', {15, 0}}, {'b', {12, 0, true}}, {'r', {12, 0}},
    {'g', {10, 0}}, {'c', {11, 0}}, {'y', {14, 0}},
};

class InterBbsFileTest : public PlayerFileTest {
 protected:
  void SetUp() override {
    PlayerFileTest::SetUp();
    bbs::Caller().BbsName = "My BBS";
    bbs::Caller().DoorVersion = " 4.4";
  }

  static InterBbsEntry Entry(const std::string& name, double score, const std::string& bbs,
                             const std::string& date, const std::string& plays,
                             const std::string& location) {
    InterBbsEntry entry;
    entry.Name = name;
    entry.Score = score;
    entry.Bbs = bbs;
    entry.Date = date;
    entry.Plays = plays;
    entry.Location = location;
    entry.Unused131.fill('x');  // what the exchange keeps there
    return entry;
  }

  // A header the exchange filled, with bytes of its own where the door keeps none.
  static InterBbsHeader ExchangeHeader() {
    InterBbsHeader header;
    header.Unused0.fill('h');
    header.PriorMonth = "02";
    header.PriorWinnerName = "ANN WINNER";
    header.WriterVersion = " 3.9";
    header.PriorWinnerScore = 1234;
    header.PriorWinnerBbs = "THE OTHER BOARD";
    header.LeagueMonth = "199602";
    header.Unused117.fill('h');
    return header;
  }

  static void WriteInterBbs(const InterBbsHeader& header,
                            const std::vector<InterBbsEntry>& entries) {
    const InterBbsRecordBytes first = EncodeInterBbsHeader(header);
    std::string bytes(first.begin(), first.end());
    for (const InterBbsEntry& entry : entries) {
      const InterBbsRecordBytes record = EncodeInterBbsEntry(entry);
      bytes.append(record.begin(), record.end());
    }
    WriteWholeFile(kInterBbsFileName, bytes);
  }

  // The standings of the bulletin fixtures, in file order: the caller's entry, a player of
  // another BBS, one with a score of 0 and a BBS name that fills its field.
  static void FourEntries() {
    WriteInterBbs(
        ExchangeHeader(),
        {Entry("CALLER ONE", 250, "MY BBS", "03-09", "    3", "   "),
         Entry("JOHN SMITH", 2500, "THE OTHER BOARD", "03-08", "   17", "NYC"),
         Entry("ZERO", 0, "MY BBS", "03-01", "    1", "   "),
         Entry("BETTY", 250, "A BOARD WITH A NAME OF THIRTY-FIVE!", "03-02", "   42", "LA ")});
  }

  static std::string Fixture(const char* name) {
    return ReadWholeFile(std::string(MARLO_TEST_DATA) + "/records/" + name);
  }
};

TEST_F(InterBbsFileTest, FirstUseCreatesTheHeaderAndAnEntryPerPlayer) {
  WritePlayers({Player("CALLER ONE", 250, "03-09-96", 1, 3), Player("NOBODY", 0, "03-01-96")});
  UpdateInterBbsFile(false);

  const std::string file = ReadWholeFile(kInterBbsFileName);
  ASSERT_EQ(file.size(), 3 * kInterBbsRecordSize);
  InterBbsRecordBytes header{};
  const std::string texts = "00No Prior Month High Score 4.4 ";
  std::copy(texts.begin(), texts.end(), header.begin() + 22);
  std::fill_n(header.begin() + 76, 35, ' ');
  EXPECT_EQ(Bytes(file, 1), header);
  const InterBbsEntry caller = DecodeInterBbsEntry(Bytes(file, 2));
  EXPECT_EQ(caller.Name, platform::FitField("CALLER ONE", 25));
  EXPECT_EQ(caller.Bbs, platform::FitField("My BBS", 35));
  EXPECT_EQ(caller.Score, 250);
  EXPECT_EQ(caller.Date, "03-09");
  EXPECT_EQ(caller.Plays, "    3");
  EXPECT_EQ(platform::TrimRight(DecodeInterBbsEntry(Bytes(file, 3)).Name), "NOBODY");

  // A second update finds both players: nothing is added.
  UpdateInterBbsFile(false);
  EXPECT_EQ(ReadWholeFile(kInterBbsFileName), file);

  LoadInterBbsStandings();
  const InterBbsStandings& standings = Visit().InterBbs;
  EXPECT_EQ(standings.PriorWinnerName, "No Prior Month High Score");
  EXPECT_EQ(standings.PriorWinnerBbs, std::string(35, ' '));
  EXPECT_EQ(standings.PriorWinnerScore, 0);
  ASSERT_EQ(standings.Entries.size(), 2u);
  EXPECT_EQ(standings.Entries[0].Score, 250);
}

TEST_F(InterBbsFileTest, AnUpdateChangesOnlyThisBbsesPlayersAndTheWritersVersion) {
  FourEntries();
  const std::string before = ReadWholeFile(kInterBbsFileName);
  WritePlayers({Player("ZERO", 40, "03-10-96", 1, 2), Player("NEW ONE", 5, "03-10-96")});
  UpdateInterBbsFile(false);

  const std::string after = ReadWholeFile(kInterBbsFileName);
  ASSERT_EQ(after.size(), before.size() + kInterBbsRecordSize);
  InterBbsHeader header = ExchangeHeader();
  header.WriterVersion = " 4.4";
  EXPECT_EQ(Bytes(after, 1), EncodeInterBbsHeader(header));
  for (std::size_t r : {2, 3, 5}) EXPECT_EQ(Bytes(after, r), Bytes(before, r)) << "record " << r;
  InterBbsEntry zero = DecodeInterBbsEntry(Bytes(before, 4));
  zero.Score = 40;
  zero.Date = "03-10";
  zero.Plays = "    2";
  zero.Bbs = "My BBS";  // as this BBS spells its name now
  EXPECT_EQ(Bytes(after, 4), EncodeInterBbsEntry(zero)) << "rewritten in place, its own bytes kept";
  EXPECT_EQ(platform::TrimRight(DecodeInterBbsEntry(Bytes(after, 6)).Name), "NEW ONE");
}

// A file of several blocks of entries, this BBS's among them side by side, a few apart and far
// apart: the update leaves every entry as the copy makes it and puts the new ones after the last,
// however its writes are grouped.
TEST_F(InterBbsFileTest, AnUpdateOverManyEntriesWritesWhatTheCopyMakesOfEach) {
  std::mt19937 random(3);
  std::vector<InterBbsEntry> entries;
  std::vector<PlayerRecord> players;
  for (int k = 0; k < 700; ++k) {
    const bool ours = k < 10 || k % 40 == 0 || (k > 240 && k < 270 && k % 3 == 0) ||
                      (k >= 400 && k < 600 && k % 17 == 0) || (k >= 600 && k % 16 == 0);
    const std::string name = "P" + std::to_string(k);
    entries.push_back(Entry(name, k, ours ? "My BBS" : "BOARD " + std::to_string(k % 7), "03-01",
                            "    1", "   "));
    // Most of this BBS's players have played since; some have not, and their entries stay.
    if (ours)
      players.push_back(Player(name, k + static_cast<double>(random() % 2), "03-01-96", 1, 1));
  }
  for (const char* name : {"NEW ONE", "NEW TWO"}) players.push_back(Player(name, 5));
  WriteInterBbs(ExchangeHeader(), entries);
  WritePlayers(players);

  InterBbsHeader header = ExchangeHeader();
  header.WriterVersion = " 4.4";
  const InterBbsRecordBytes first = EncodeInterBbsHeader(header);
  std::string expected(first.begin(), first.end());
  StoredPlayers stored;
  for (const PlayerRecord& player : players) stored.Append(player);
  InterBbsCopy copy(stored, "My BBS", "03");
  std::size_t changed = 0;
  for (const InterBbsEntry& entry : entries) {
    InterBbsRecordBytes bytes = EncodeInterBbsEntry(entry);
    changed += copy.CopyInto(bytes) ? 1 : 0;
    expected.append(bytes.begin(), bytes.end());
  }
  for (const InterBbsRecordBytes& bytes : copy.NewEntries())
    expected.append(bytes.begin(), bytes.end());
  ASSERT_GT(changed, 20u);

  UpdateInterBbsFile(false);
  EXPECT_EQ(ReadWholeFile(kInterBbsFileName), expected);
}

// Nodes copying their players in at the same moment: the search and the append are one step, so
// a player new to the file gets one entry however many nodes add them, and no node's new entry
// is written over by another's.
TEST_F(InterBbsFileTest, NodesUpdatingAtOnceAddEveryPlayerOnce) {
  constexpr int kNodes = 6;
  constexpr int kUpdates = 40;
  UpdateInterBbsFile(std::vector<PlayerRecord>{}, {"My BBS", " 4.4"});
  test::RunNodesAtOnce(kNodes, [](int node) {
    for (int update = 0; update < kUpdates; ++update) {
      const std::string own = "NODE " + std::to_string(node) + " PLAYER " + std::to_string(update);
      UpdateInterBbsFile(std::vector{Player("SHARED PLAYER", 10), Player(own, 1)},
                         {"My BBS", " 4.4"});
    }
    return 0;
  });

  const std::string file = ReadWholeFile(kInterBbsFileName);
  ASSERT_EQ(file.size() % kInterBbsRecordSize, 0u);
  std::multiset<std::string> names;
  for (std::size_t r = 2; r <= file.size() / kInterBbsRecordSize; ++r) {
    names.insert(std::string(platform::TrimRight(DecodeInterBbsEntry(Bytes(file, r)).Name)));
  }
  EXPECT_EQ(names.size(), 1u + kNodes * kUpdates);
  EXPECT_EQ(names.count("SHARED PLAYER"), 1u);
  EXPECT_EQ(names.count("NODE 3 PLAYER 39"), 1u);
}

// MARLO.ISC cut short by an outside program or a copy: the whole records are read, cut bytes
// after the last entry wait for the next entry appended, cut bytes within the header get a
// fresh header, and HINGES.ERR gets one line each visit that finds the file so.
TEST_F(InterBbsFileTest, ACutLastRecordIsLeftForTheNextEntry) {
  FourEntries();
  const std::string whole = ReadWholeFile(kInterBbsFileName);
  WriteWholeFile(kInterBbsFileName, whole + std::string(100, 'x'));
  door::ResetFramework();
  WritePlayers({Player("CALLER ONE", 300, "03-10-96", 1, 4)});  // in the file already
  UpdateInterBbsFile(false);
  LoadInterBbsStandings();
  EXPECT_EQ(Visit().InterBbs.Entries.size(), 4u);
  const std::string updated = ReadWholeFile(kInterBbsFileName);
  ASSERT_EQ(updated.size(), whole.size() + 100);
  EXPECT_EQ(updated.substr(whole.size()), std::string(100, 'x')) << "left as it was";

  WritePlayers({Player("CALLER ONE", 300, "03-10-96", 1, 4), Player("NEW ONE", 5)});
  UpdateInterBbsFile(false);
  const std::string appended = ReadWholeFile(kInterBbsFileName);
  ASSERT_EQ(appended.size(), whole.size() + kInterBbsRecordSize);
  EXPECT_EQ(appended.substr(kInterBbsRecordSize, 4 * kInterBbsRecordSize),
            updated.substr(kInterBbsRecordSize, 4 * kInterBbsRecordSize));
  EXPECT_EQ(platform::TrimRight(DecodeInterBbsEntry(Bytes(appended, 6)).Name), "NEW ONE");
  std::string log = ReadWholeFile("HINGES.ERR");
  EXPECT_EQ(log.substr(0, 78),
            "Hinges: MARLO.ISC holds 100 bytes after its 5 whole records, left for the next");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

  WriteWholeFile(kInterBbsFileName, whole.substr(0, 100));
  door::ResetFramework();  // the next visit
  LoadInterBbsStandings();
  EXPECT_TRUE(Visit().InterBbs.Entries.empty());
  UpdateInterBbsFile(false);
  const std::string renewed = ReadWholeFile(kInterBbsFileName);
  ASSERT_EQ(renewed.size(), 3 * kInterBbsRecordSize);
  EXPECT_EQ(DecodeInterBbsHeader(Bytes(renewed, 1)).PriorWinnerName, "No Prior Month High Score");
  log = ReadWholeFile("HINGES.ERR");
  EXPECT_NE(log.find("Hinges: MARLO.ISC holds 100 bytes after its 0 whole records"),
            std::string::npos)
      << log;
}

TEST_F(InterBbsFileTest, StandingsScreenListsEveryBbsWithTheCallerHighlighted) {
  FourEntries();
  Visit().PlayerName = platform::FitField("Caller One", 30);
  Type("\r");
  ShowInterBbsStandings();

  // The title and the column heads in white on red; the prior winner alone on row 3.
  // clang-format off
  EXPECT_TRUE(test::ConsoleShows({
      .Top = 1,
      .Left = 23,
      .Text = {" MARLO POKER Inter-BBS Standings "},
      .Colours = {"h"},
      .Legend = kStandingsColours}))
      << platform::ConsoleDump();
  EXPECT_TRUE(test::ConsoleShows({
      .Top = 3,
      .Text = {"                Prior Winner: ANN WINNER, THE OTHER BOARD 1234                  "}}))
      << platform::ConsoleDump();
  EXPECT_TRUE(test::ConsoleShows({
      .Top = 5,
      .Text = {"Player Name.............. Score  Plays  BBS Name..........................  LOC"},
      .Colours = {"h"},
      .Legend = kStandingsColours}));

  // Name, score, plays, BBS and location, each field checked in its colour from its first
  // cell; the caller's own name blinks.
  EXPECT_TRUE(test::ConsoleShows({
      .Top = 7,
      .Text = {"JOHN SMITH                 2500     17  THE OTHER BOARD                     NYC",
               "CALLER ONE                  250      3  MY BBS                                 ",
               "BETTY                       250     42  A BOARD WITH A NAME OF THIRTY-FIVE  LA "},
      .Colours = {"w                        r       g      c                                   y",
                  "b                        r       g      c                                   y",
                  "w                        r       g      c                                   y"},
      .Legend = kStandingsColours}))
      << platform::ConsoleDump();
  // clang-format on
  EXPECT_TRUE(test::ConsoleShows({.Top = 10, .Text = {std::string(80, ' ')}}))
      << "a score of 0 is not listed";
  EXPECT_FALSE(ExitMode().has_value()) << "the final Enter was taken";
}

TEST_F(InterBbsFileTest, StandingsScreenPagesTheListLengthAndTheTopTenFile) {
  // Players P01 ... P20 with falling scores; P03 has none and sorts last.
  std::vector<InterBbsEntry> entries;
  for (int i = 1; i <= 20; ++i) {
    const std::string name = (i < 10 ? "P0" : "P") + std::to_string(i);
    entries.push_back(Entry(name, i == 3 ? 0 : 100 - i, "OTHER BBS", "03-01", "    1", "   "));
  }
  WriteInterBbs(ExchangeHeader(), entries);
  struct Case {
    const char* What;
    int ListLength;
    bool TopTen;  // MARLO.T10 is there: it is shown last and covers the list
    const char* Keys;
    const char* OnRow7;  // the last page shown
    int LastRow;         // its last row with an entry
    const char* LastName;
  } cases[] = {
      {"list length 5", 5, false, "\r", "P01", 11, "P06"},
      // 15 rows a page: P01 ... P16 without P03 on rows 7 to 21, then P17 ... P20.
      {"two pages", 32766, false, "\r\r", "P17", 10, "P20"},
      {"top-ten file after the list", 32766, true, "\r\r\r", nullptr, 0, nullptr},
      // "E" at the page break ends the list at once; the top-ten file still comes.
      {"left with E", 32766, true, "e\r", nullptr, 0, nullptr},
  };
  for (const Case& c : cases) {
    platform::ConsoleReset();
    ExitMode().reset();
    std::remove("MARLO.T10");
    if (c.TopTen) WriteWholeFile("MARLO.T10", "THE TOP TEN OF ALL BOARDS\r\n");
    Visit().ListLength = static_cast<std::int16_t>(c.ListLength);
    Type(c.Keys);
    ShowInterBbsStandings();
    const std::string screen = platform::ConsoleDump();
    EXPECT_EQ(screen.find("THE TOP TEN OF ALL BOARDS") != std::string::npos, c.TopTen)
        << c.What << "\n"
        << screen;
    EXPECT_FALSE(ExitMode().has_value()) << c.What << ": every key was taken where it belongs";
    if (c.TopTen) continue;
    // The first entry of the last page on row 7; its last entry with an empty row under it.
    EXPECT_TRUE(test::ConsoleShows({.Top = 7, .Text = {c.OnRow7}})) << c.What << "\n" << screen;
    EXPECT_TRUE(test::ConsoleShows({.Top = c.LastRow, .Text = {c.LastName, "   "}}))
        << c.What << "\n"
        << screen;
  }
}

TEST_F(InterBbsFileTest, BothBulletinsFromTheStandingsByteForByte) {
  FourEntries();
  Visit().PlainBulletinName = "ISCBUL.TXT";
  Visit().AnsiBulletinName = "ISCBUL.ANS";
  Visit().ListLength = 1;  // not for the bulletins
  WriteWholeFile("ISCBUL.TXT", std::string(4000, '#'));
  LoadInterBbsStandings();
  WriteInterBbsBulletins();
  EXPECT_EQ(ReadWholeFile("ISCBUL.TXT"), Fixture("interbbs_bulletin.txt"));
  EXPECT_EQ(ReadWholeFile("ISCBUL.ANS"), Fixture("interbbs_bulletin.ans"));

  Visit().PlainBulletinName = "none";
  Visit().AnsiBulletinName = "NONE";
  std::remove("ISCBUL.TXT");
  WriteInterBbsBulletins();
  EXPECT_FALSE(std::filesystem::exists("ISCBUL.TXT"));
  EXPECT_FALSE(std::filesystem::exists("none"));
}

TEST_F(InterBbsFileTest, ControlCharactersInTheFileNeverReachTheCaller) {
  WriteInterBbs(ExchangeHeader(),
                {Entry("EVIL\x1B[2J", 10, "BAD\x07 BBS", "03-01", "    1", "\x1B[H")});
  Visit().PlainBulletinName = "ISCBUL.TXT";
  Visit().AnsiBulletinName = "NONE";
  Type("\r");
  ShowInterBbsStandings();
  // The escapes show as blanks in the name and the location.
  EXPECT_TRUE(test::ConsoleShows({.Top = 7, .Text = {"EVIL [2J"}}));
  EXPECT_TRUE(test::ConsoleShows({.Top = 7, .Left = 77, .Text = {" [H"}}));
  WriteInterBbsBulletins();
  EXPECT_EQ(ReadWholeFile("ISCBUL.TXT").find_first_of("\x1B\x07"), std::string::npos);
}

TEST_F(InterBbsFileTest, TheGameStartTakesTheScoreToBeatFromTheStandingsInUse) {
  struct Case {
    std::int16_t InterBbsActive;
    double ScoreToBeat;
    std::size_t IscRecords;  // afterwards
  } cases[] = {{1, 2500, 6}, {0, 300, 5}};
  for (const Case& c : cases) {
    FourEntries();
    WritePlayers({Player("LOCAL BEST", 300, "03-09-96")});
    ResetVisit();
    Visit().PlayerName = platform::FitField("CALLER ONE", 30);
    Visit().GamesAllowed = 5;
    Visit().InterBbsActive = c.InterBbsActive;
    ASSERT_TRUE(GameStartCheck());
    EXPECT_EQ(Visit().ScoreToBeat, c.ScoreToBeat) << c.InterBbsActive;
    // On: the local best is copied in without a notice; the caller's entry is rewritten.
    const std::string file = ReadWholeFile(kInterBbsFileName);
    EXPECT_EQ(file.size(), (c.IscRecords) * kInterBbsRecordSize) << c.InterBbsActive;
    EXPECT_EQ(platform::ConsoleDump().find("One Moment Please"), std::string::npos);
  }
}

}  // namespace
}  // namespace marlo::records
