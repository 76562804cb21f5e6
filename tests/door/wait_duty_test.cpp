#include <gtest/gtest.h>

#include "door/check_time.h"
#include "door/input_wait.h"

namespace marlo::door {
namespace {

TEST(CheckTimeTest, InactivityMessageShowsTheLimitInMinutes) {
  EXPECT_EQ(InactivityMessage(kInactivityLimitSeconds), "Keyboard timeout after 5.0 minutes . . .");
  EXPECT_EQ(InactivityMessage(330), "Keyboard timeout after 5.50 minutes . . .");
  EXPECT_EQ(InactivityMessage(125), "Keyboard timeout after 2.8 minutes . . .");
}

TEST(CheckTimeTest, PortRefreshWindowsIncludeBothEnds) {
  for (int idle : {50, 53, 55, 110, 115}) EXPECT_TRUE(InPortRefreshWindow(idle)) << idle;
  for (int idle : {0, 49, 56, 109, 116, 300}) EXPECT_FALSE(InPortRefreshWindow(idle)) << idle;
}

TEST(WaitDutyTest, SleepsUntilTheNextDuty) {
  struct Case {
    const char* Name;
    DutyClock Clock;
    int Ms;
  } cases[] = {
      // Second, ms to next second, idle, elapsed, time-out, refresh windows.
      {"status step", {36005, 400, 0, 0, 0, false}, 400 + 24 * 1000},
      {"status step just passed", {36000, 1000, 0, 0, 0, false}, 1000 + 29 * 1000},
      {"inactivity limit comes first", {36001, 250, 290, 290, 0, false}, 250 + 10 * 1000},
      {"limit once exceeded is due now", {36001, 250, 301, 301, 0, false}, 0},
      {"window start", {36001, 300, 45, 45, 0, true}, 300 + 4 * 1000},
      {"second window start", {36001, 300, 100, 100, 0, true}, 300 + 9 * 1000},
      {"inside a window: refresh again at once", {36001, 300, 52, 52, 0, true}, 0},
      {"windows ignored without a refreshable line",
       {36001, 300, 52, 52, 0, false},
       300 + 28 * 1000},
      {"call time-out", {36001, 700, 0, 3, 5, false}, 700 + 2 * 1000},
      {"call time-out due", {36001, 700, 0, 6, 5, false}, 0},
      {"past midnight the status step still comes", {86399, 10, 0, 0, 0, false}, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(MsUntilNextDuty(c.Clock), c.Ms) << c.Name;
}

}  // namespace
}  // namespace marlo::door
