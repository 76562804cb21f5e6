#include "door/time_of_day.h"

#include <gtest/gtest.h>

namespace marlo::door {
namespace {

TEST(TimeOfDayTest, SecondsSinceCountsAcrossMidnight) {
  struct Case {
    std::int32_t Earlier, Later, Seconds;
  } cases[] = {
      {100, 100, 0},     {100, 401, 301}, {86399, 0, 1},  // one second across midnight
      {86350, 251, 301},  // an idle caller across midnight still reaches the limit
      {0, 86399, 86399},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SecondsSince(c.Earlier, c.Later), c.Seconds) << c.Earlier << " -> " << c.Later;
}

TEST(TimeOfDayTest, MinutesSinceCountsAcrossMidnight) {
  struct Case {
    int Earlier, Later, Minutes;
  } cases[] = {
      {600, 604, 4},
      {1438, 2, 4},  // a four-minute chat from 23:58 to 00:02
      {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MinutesSince(c.Earlier, c.Later), c.Minutes);
}

TEST(TimeOfDayTest, ClockTimeParts) {
  platform::ClockTime t{2024, 3, 9, 7, 5, 9, 0};
  EXPECT_EQ(SecondOfDayOf(t), 7 * 3600 + 5 * 60 + 9);
}

}  // namespace
}  // namespace marlo::door
