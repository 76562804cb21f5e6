#include "game/game_clock.h"

#include <gtest/gtest.h>

namespace marlo::game {
namespace {

TEST(GameClockTest, MinutesLeftAcrossTheDayAndMidnight) {
  struct Case {
    int Now;
    int Start;
    int Limit;
    std::optional<int> Left;
  } cases[] = {
      {600, 600, 30, 30},            // just started
      {629, 600, 30, 1},             // the last minute
      {630, 600, 30, std::nullopt},  // the limit reached is over
      {700, 600, 30, std::nullopt},
      {0, 23 * 60 + 58, 5, 3},  // 23:58 with 5 minutes: 3 left at 00:00
      {3, 23 * 60 + 58, 5, std::nullopt},
      {1440, 23 * 60 + 58, 5, 3},   // a NowMinute already carried past midnight
      {600, 600, 999, 99},          // at most 99 shown
      {600, 600, 0, std::nullopt},  // no game time at all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameMinutesLeftAt(c.Now, c.Start, c.Limit), c.Left)
        << c.Now << " " << c.Start << " " << c.Limit;
  }
}

}  // namespace
}  // namespace marlo::game
