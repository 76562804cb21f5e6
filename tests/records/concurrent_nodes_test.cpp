#include <map>

#include "records/game_start.h"
#include "records/player_file_fixture.h"
#include "records/posting_pass.h"
#include "records/visit_values.h"
#include "support/nodes_at_once.h"

namespace marlo::records {
namespace {

using ConcurrentNodesTest = PlayerFileTest;

// Eight nodes play at the same moment on one player file: four of them are the same caller, four
// are new callers whose first game adds their record. Every game is counted and posted.
TEST_F(ConcurrentNodesTest, EightNodesPlayingAtOnceLoseNoScoreAndAddNoPlayerTwice) {
  constexpr int kNodes = 8;
  constexpr int kGames = 20;  // four nodes of one caller stay within 99 games a day
  constexpr double kPoints = 10;
  WritePlayers({Player("SOMEONE ELSE", 5)});
  test::RunNodesAtOnce(kNodes, [&](int node) {
    int status = 0;
    ResetVisit();
    Visit().PlayerName = node < 4 ? "SHARED PLAYER" : "NEW PLAYER " + std::to_string(node);
    Visit().GamesAllowed = 99;
    for (int game = 0; game < kGames; ++game) {
      if (!GameStartCheck()) status = 3;
      Visit().ReplayFlag = true;
      Visit().GamePoints = kPoints;
      StandingsPass(true);
    }
    return status;
  });

  std::map<std::string, PlayerRecord> byName;
  const std::vector<PlayerRecord> records = ReadPlayers();
  for (const PlayerRecord& record : records) {
    EXPECT_TRUE(byName.emplace(record.Name, record).second) << "duplicate " << record.Name;
  }
  ASSERT_EQ(records.size(), 1u + 1u + 4u);
  const PlayerRecord& shared = byName.at(Player("SHARED PLAYER", 0).Name);
  EXPECT_EQ(shared.Score, 4 * kGames * kPoints);
  EXPECT_EQ(shared.TotalPlays, 4 * kGames);
  EXPECT_EQ(shared.PlaysToday, 4 * kGames);
  for (int node = 4; node < kNodes; ++node) {
    const PlayerRecord& own = byName.at(Player("NEW PLAYER " + std::to_string(node), 0).Name);
    EXPECT_EQ(own.Score, kGames * kPoints);
    EXPECT_EQ(own.TotalPlays, kGames);
  }
  EXPECT_EQ(byName.at(Player("SOMEONE ELSE", 0).Name).Score, 5);
}

}  // namespace
}  // namespace marlo::records
