#include "records/game_start.h"

#include <filesystem>

#include "bbs/caller_state.h"
#include "platform/console.h"
#include "records/player_file_fixture.h"
#include "records/visit_values.h"
#include "support/console_screen.h"

namespace marlo::records {
namespace {

using GameStartTest = PlayerFileTest;

void SetAllowance(int gamesPerDay, int carryOverDays = 0) {
  VisitValues& visit = Visit();
  visit.GamesAllowed = static_cast<std::int16_t>(gamesPerDay);
  visit.GamesAllowedText = std::to_string(gamesPerDay);
  visit.CarryOverDays = static_cast<std::int16_t>(carryOverDays);
}

TEST_F(GameStartTest, FirstCallerGetsRecordOneAndPlaysAtOnce) {
  Visit().PlayerName = "JOHN SMITH                    ";
  SetAllowance(3);
  ASSERT_FALSE(std::filesystem::exists("MARLO.USR"));

  ASSERT_TRUE(GameStartCheck());

  const std::vector<PlayerRecord> records = ReadPlayers();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Name, "JOHN SMITH                    ");
  EXPECT_EQ(records[0].CreatedMonth, "03");
  EXPECT_EQ(records[0].LastPlayDate, "03-10-96");
  EXPECT_EQ(records[0].TotalPlays, 1);
  EXPECT_EQ(records[0].PlaysToday, 1);
  EXPECT_EQ(records[0].ColourPref, 'Y');
  EXPECT_EQ(Visit().PlayerRecordNumber, 1);
  EXPECT_EQ(Visit().GameNumberToday, 1);
  EXPECT_EQ(Visit().PlayerScore, 0.0);
  EXPECT_EQ(bbs::Caller().ColourMode, -1);
  // Nothing is waiting, and the count created the message file.
  EXPECT_EQ(Visit().WaitingCount, 0);
  EXPECT_TRUE(std::filesystem::exists("MARLO.MSG"));
}

TEST_F(GameStartTest, StoredNameDifferingInCaseOrTrailingBlanksIsFound) {
  for (const char* stored : {"john smith", "John Smith", "JOHN SMITH   ", "JoHn SmItH"}) {
    PlayerRecord other = Player("ANN", 900, "03-09-96");
    PlayerRecord caller = Player("", 250, "03-09-96", 2, 7);
    caller.Name = std::string(stored) + std::string(30 - std::string(stored).size(), ' ');
    caller.ColourPref = 'N';
    WritePlayers({other, caller});
    ResetVisit();
    Visit().PlayerName = "JOHN SMITH                    ";
    SetAllowance(3);

    ASSERT_TRUE(GameStartCheck()) << stored;

    const std::vector<PlayerRecord> records = ReadPlayers();
    ASSERT_EQ(records.size(), 2u) << stored;
    EXPECT_EQ(records[1].Name.substr(0, std::string(stored).size()), stored)
        << "the name stays as stored";
    EXPECT_EQ(records[1].TotalPlays, 8) << stored;
    EXPECT_EQ(records[1].PlaysToday, 1) << stored;
    EXPECT_EQ(Visit().PlayerRecordNumber, 2) << stored;
    // First game of a new day for a caller with a score: the stored score, not 0.
    EXPECT_EQ(Visit().PlayerScore, 250.0) << stored;
    EXPECT_EQ(Visit().ScoreToBeat, 900.0) << stored;
    EXPECT_EQ(bbs::Caller().ColourMode, 0) << stored;
  }
}

TEST_F(GameStartTest, FirstOfTwoRecordsWithTheSameNameIsTheCallers) {
  WritePlayers({Player("ANN", 10, "03-09-96", 1, 1), Player("ann", 20, "03-09-96", 1, 1)});
  Visit().PlayerName = "ANN";
  SetAllowance(3);
  ASSERT_TRUE(GameStartCheck());
  const std::vector<PlayerRecord> records = ReadPlayers();
  EXPECT_EQ(Visit().PlayerRecordNumber, 1);
  EXPECT_EQ(records[0].TotalPlays, 2);
  EXPECT_EQ(records[1].TotalPlays, 1);
}

TEST_F(GameStartTest, ThreeGamesADayThenTheDailyLimit) {
  Visit().PlayerName = "ANN";
  SetAllowance(3);
  for (int game = 1; game <= 3; ++game) {
    ASSERT_TRUE(GameStartCheck()) << "game " << game;
    EXPECT_EQ(Visit().GameNumberToday, game);
    Visit().ReplayFlag = true;
  }
  Type("\r\r");  // the daily-limit screen waits for Enter each time
  EXPECT_FALSE(GameStartCheck());
  EXPECT_NE(LocalRow(10).find("( 3)  for today."), std::string::npos) << platform::ConsoleDump();
  EXPECT_FALSE(GameStartCheck()) << "the used-up day stays used up within the visit";
  EXPECT_FALSE(ExitMode().has_value());
  const std::vector<PlayerRecord> records = ReadPlayers();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].PlaysToday, 3);
  EXPECT_EQ(records[0].TotalPlays, 3);
  EXPECT_EQ(Visit().GamesAllowedText, "3");

  // A new visit the next day plays again.
  ResetVisit();
  Visit().PlayerName = "ANN";
  SetAllowance(3);
  StartClockAt("1996-03-11T09:00:00");
  ASSERT_TRUE(GameStartCheck());
  EXPECT_EQ(ReadPlayers()[0].PlaysToday, 1);
  EXPECT_EQ(ReadPlayers()[0].TotalPlays, 4);
}

TEST_F(GameStartTest, CarryOverThroughThePlayerFile) {
  struct Case {
    const char* What;
    const char* Clock;
    int GamesPerDay;
    int CarryOver;
    bool Stored;  // the caller already has a record (else a new player)
    const char* LastPlayed;
    int PlaysToday;
    int TotalPlays;
    bool Plays;
    int GamesAllowed;
    int PlaysAfter;
  } cases[] = {
      {"day 10, first game of the month: 31 capped to 9", "1996-03-10T12:00:00", 3, 2, false, "", 0,
       0, true, 9, 1},
      {"day 2 after three games on day 1", "1996-03-02T12:00:00", 3, 1, true, "03-01-96", 3, 3,
       true, 4, 1},
      {"day used up, reopened once by unused earlier days", "1996-03-02T12:00:00", 3, 1, true,
       "03-02-96", 3, 3, true, 6, 4},
      {"day used up and nothing to carry over", "1996-03-02T12:00:00", 3, 1, true, "03-02-96", 3, 7,
       false, 3, 3},
      // The game is counted before the carry-over rule finds nothing left for today.
      {"a month of games used up early: no game today", "1996-03-03T12:00:00", 3, 5, true,
       "03-02-96", 9, 12, false, -2, 1},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("MARLO.USR");
    if (c.Stored) WritePlayers({Player("ANN", 40, c.LastPlayed, c.PlaysToday, c.TotalPlays)});
    ResetVisit();
    Visit().PlayerName = "ANN";
    SetAllowance(c.GamesPerDay, c.CarryOver);
    StartClockAt(c.Clock);
    if (!c.Plays) Type("\r");

    EXPECT_EQ(GameStartCheck(), c.Plays) << c.What;
    EXPECT_EQ(Visit().GamesAllowed, c.GamesAllowed) << c.What;
    EXPECT_EQ(Visit().GamesAllowedText, std::to_string(c.GamesAllowed)) << c.What;
    EXPECT_EQ(ReadPlayers().at(0).PlaysToday, c.PlaysAfter) << c.What;
  }
}

TEST_F(GameStartTest, WaitingNotesAreCountedOnTheFirstGameOnly) {
  // One live note for the caller at this BBS, one already read.
  auto note = [](std::int16_t status) {
    std::string record(991, ' ');
    record[0] = static_cast<char>(status);
    record[1] = 0;
    record.replace(2, 3, "ANN");
    record.replace(97, 18, "The Marlo Test BBS");
    return record;
  };
  WriteWholeFile("MARLO.MSG", note(0) + note(1) + note(0));
  Visit().PlayerName = "ANN";
  SetAllowance(5);
  ASSERT_TRUE(GameStartCheck());
  EXPECT_EQ(Visit().WaitingCount, 2);
  EXPECT_TRUE(test::ConsoleShows({.Top = 22, .Left = 27, .Text = {"Checking For Messages....."}}))
      << "centred on row 22";

  WriteWholeFile("MARLO.MSG", note(0));
  platform::ConsoleReset();
  Visit().ReplayFlag = true;
  ASSERT_TRUE(GameStartCheck());
  EXPECT_EQ(Visit().WaitingCount, 2) << "a replay does not count again";
  EXPECT_TRUE(test::ConsoleShows({.Top = 22, .Text = {std::string(80, ' ')}}));
}

TEST_F(GameStartTest, MonthlyMaintenanceIsDueOnTheFirstGameOfANewMonth) {
  struct Case {
    bool Replay;
    bool On;
    const char* CreatedMonth;
    bool Due;
  } cases[] = {
      {false, true, "02", true},
      {false, true, "03", false},
      {true, true, "02", false},
      {false, false, "02", false},
  };
  for (const Case& c : cases) {
    VisitValues visit;
    visit.ReplayFlag = c.Replay;
    visit.MonthlyMaintenanceOn = c.On;
    PlayerRecord first;
    first.CreatedMonth = c.CreatedMonth;
    EXPECT_EQ(MonthlyMaintenanceDue(visit, first, "03"), c.Due)
        << c.Replay << c.On << c.CreatedMonth;
  }
}

TEST_F(GameStartTest, DueMaintenanceRenewsTheFileAndTheCheckStartsAgain) {
  WritePlayers({Player("ZED", 500, "02-27-96", 2, 30), Player("ANN", 70, "02-27-96", 1, 9)});
  std::vector<PlayerRecord> february = ReadPlayers();
  for (PlayerRecord& r : february) r.CreatedMonth = "02";
  WritePlayers(february);
  Visit().PlayerName = "ANN";
  SetAllowance(3);

  const bool plays = GameStartCheck();

  EXPECT_TRUE(plays);
  EXPECT_TRUE(std::filesystem::exists("LRKHOF.ASC")) << "February was archived";
  const std::vector<PlayerRecord> records = ReadPlayers();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].CreatedMonth, "03");
  EXPECT_EQ(records[0].TotalPlays, 1);
  EXPECT_EQ(Visit().ScoreToBeat, 0.0);
}

TEST_F(GameStartTest, WithMaintenanceOffTheMonthsFileIsKept) {
  PlayerRecord old = Player("ANN", 70, "02-27-96", 1, 9);
  old.CreatedMonth = "02";
  WritePlayers({old});
  Visit().MonthlyMaintenanceOn = false;
  Visit().PlayerName = "ANN";
  SetAllowance(3);
  ASSERT_TRUE(GameStartCheck());
  ASSERT_EQ(ReadPlayers().size(), 1u);
  EXPECT_EQ(ReadPlayers()[0].TotalPlays, 10);
}

}  // namespace
}  // namespace marlo::records
