/*
 * Checks that toggling colour flips the caller's screen mode between -1 and 0 and writes the
 * matching 'N' or 'Y' preference into the caller's record in the player file, and into no other
 * record. The second test lays down files where the remembered record number is wrong. It expects
 * only the record found by the caller's name, if there is one, to change.
 */
#include "records/player_colour.h"

#include "bbs/caller_state.h"
#include "records/player_file_fixture.h"
#include "records/visit_values.h"

namespace marlo::records {
namespace {

using PlayerColourTest = PlayerFileTest;

TEST_F(PlayerColourTest, FlipsTheScreenAndTheCallersRecord) {
  WritePlayers({Player("BOB", 10), Player("ANN", 20)});
  Visit().PlayerName = "ANN";
  Visit().PlayerRecordNumber = 2;
  // -1 is colour on, so the first toggle sets the mode to 0 and ANN's preference to 'N', while BOB
  // keeps the 'Y' his new record has.
  bbs::Caller().ColourMode = -1;

  TogglePlayerColour();
  EXPECT_EQ(bbs::Caller().ColourMode, 0);
  EXPECT_EQ(ReadPlayers()[1].ColourPref, 'N');
  EXPECT_EQ(ReadPlayers()[0].ColourPref, 'Y');

  TogglePlayerColour();
  EXPECT_EQ(bbs::Caller().ColourMode, -1);
  EXPECT_EQ(ReadPlayers()[1].ColourPref, 'Y');
}

// The file was renewed by another node since the game started: the remembered record number
// points at someone else or past the end.
TEST_F(PlayerColourTest, StaleRecordNumberNeverChangesAnotherPlayer) {
  struct Case {
    const char* What;
    std::vector<const char*> Names;
    int Remembered;
    int CallersRecord;  // 0: the caller has none
  } cases[] = {
      {"someone else's record", {"BOB", "ANN"}, 1, 2},
      {"past the end", {"ANN"}, 4, 1},
      {"no record at all", {"BOB"}, 1, 0},
      {"empty file", {}, 1, 0},
  };
  // Each case rewrites the file and resets the name, number and mode, so no case leans on the one
  // before. The screen mode flips even when no record belongs to the caller.
  for (const Case& c : cases) {
    std::vector<PlayerRecord> players;
    for (const char* name : c.Names) players.push_back(Player(name, 10));
    WritePlayers(players);
    Visit().PlayerName = "ANN";
    Visit().PlayerRecordNumber = c.Remembered;
    bbs::Caller().ColourMode = -1;

    TogglePlayerColour();

    EXPECT_EQ(bbs::Caller().ColourMode, 0) << c.What;
    const std::vector<PlayerRecord> after = ReadPlayers();
    ASSERT_EQ(after.size(), c.Names.size()) << c.What;
    for (std::size_t i = 0; i < after.size(); ++i) {
      const bool callers = static_cast<int>(i + 1) == c.CallersRecord;
      EXPECT_EQ(after[i].ColourPref, callers ? 'N' : 'Y') << c.What << " record " << i + 1;
    }
  }
}

}  // namespace
}  // namespace marlo::records
