#include "records/posting_pass.h"

#include "records/player_file_fixture.h"
#include "records/visit_values.h"

namespace marlo::records {
namespace {

using StandingsPassTest = PlayerFileTest;

TEST_F(StandingsPassTest, PostsToEveryRecordOfTheCallerAndClampsAtZero) {
  struct Case {
    const char* What;
    double Score;
    double Points;
    double Posted;
    double PostedToSecondRecord;  // holds 10 more before the game
  } cases[] = {
      {"a win", 100, 250, 350, 360},
      {"a loss", 300, -120, 180, 190},
      {"a loss bigger than the score", 50, -120, 0, 0},
      {"a damaged negative score", -40, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord first = Player("ann", c.Score);
    first.Unused[0] = 0xAB;  // bytes the door does not use travel back as read
    WritePlayers({first, Player("BOB", 900), Player("ANN  ", c.Score + 10)});
    ResetVisit();
    Visit().PlayerName = "ANN";
    Visit().GamePoints = c.Points;

    StandingsPass(true);

    const std::vector<PlayerRecord> records = ReadPlayers();
    ASSERT_EQ(records.size(), 3u) << c.What;
    EXPECT_EQ(records[0].Score, c.Posted) << c.What;
    EXPECT_EQ(records[0].Unused[0], 0xAB) << c.What;
    EXPECT_EQ(records[0].Name, first.Name) << c.What;
    EXPECT_EQ(records[1].Score, 900) << c.What;
    EXPECT_EQ(records[2].Score, c.PostedToSecondRecord) << c.What;
    EXPECT_EQ(Visit().PlayerScore, records[2].Score) << "the last record posted is shown";
    EXPECT_EQ(Visit().GamePoints, 0) << c.What;
    ASSERT_EQ(Visit().Standings.size(), 3u);
    EXPECT_EQ(Visit().Standings[0].Name, Player("BOB", 0).Name) << c.What;
  }
}

TEST_F(StandingsPassTest, WithoutPostingTheFileIsOnlyRead) {
  WritePlayers({Player("ANN", 100), Player("BOB", 250), Player("CAROL", 100)});
  const std::string before = ReadWholeFile("MARLO.USR");
  Visit().PlayerName = "ANN";
  Visit().GamePoints = 75;

  StandingsPass(false);

  EXPECT_EQ(ReadWholeFile("MARLO.USR"), before);
  EXPECT_EQ(Visit().GamePoints, 0);
  const LocalStandings& standings = Visit().Standings;
  ASSERT_EQ(standings.size(), 3u);
  EXPECT_EQ(standings[0].Score, 250);
  // Equal scores keep their order in the file.
  EXPECT_EQ(standings[1].Name.substr(0, 3), "ANN");
  EXPECT_EQ(standings[2].Name.substr(0, 5), "CAROL");
}

TEST_F(StandingsPassTest, MissingOrCutShortFileGivesTheWholeRecordsOnly) {
  StandingsPass(false);
  EXPECT_TRUE(Visit().Standings.empty());

  WritePlayers({Player("ANN", 100)});
  WriteWholeFile("MARLO.USR", ReadWholeFile("MARLO.USR") + std::string(60, 'x'));
  StandingsPass(false);
  EXPECT_EQ(Visit().Standings.size(), 1u);
}

}  // namespace
}  // namespace marlo::records
