#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "records/game_start.h"
#include "records/player_file_fixture.h"
#include "records/posting_pass.h"
#include "records/visit_values.h"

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
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> nodes;
  for (int node = 0; node < kNodes; ++node) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(start[1]);
      char go;
      (void)!::read(start[0], &go, 1);  // all nodes start together when the pipe closes
      int status = 0;
      try {
        ResetVisit();
        Visit().PlayerName = node < 4 ? "SHARED PLAYER" : "NEW PLAYER " + std::to_string(node);
        Visit().GamesAllowed = 99;
        for (int game = 0; game < kGames; ++game) {
          if (!GameStartCheck()) status = 3;
          Visit().ReplayFlag = true;
          Visit().GamePoints = kPoints;
          StandingsPass(true);
        }
      } catch (...) {
        status = 4;
      }
      ::_exit(status);
    }
    nodes.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t pid : nodes) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "node exit status " << status;
  }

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
