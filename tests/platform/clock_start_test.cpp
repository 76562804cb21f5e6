// MARLO_TEST_CLOCK's start: exactly YYYY-MM-DDTHH:MM:SS, each part a number in its range.
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace marlo::platform {
namespace {

TEST(ClockStartTest, TakesOnlyALocalDateAndTimeWrittenWhole) {
  ASSERT_TRUE(ClockStartAt("1996-02-15T14:05:09"));
  const ClockTime now = ClockNow();
  EXPECT_EQ(now.Year, 1996);
  EXPECT_EQ(now.Month, 2);
  EXPECT_EQ(now.Day, 15);
  EXPECT_EQ(now.Hour, 14);
  EXPECT_EQ(now.Minute, 5);
  EXPECT_TRUE(ClockStartAt("2099-12-31T23:59:59"));
  ClockUseRealTime();
  for (const char* text :
       {"", "1996-2-15T14:05:09", " 1996-02-15T14:05:09", "1996-02-15T14:05:09 ",
        "1996-02-15T14:05:09Z", "1996-02-15 14:05:09", "+996-02-15T14:05:09", "1996-02-15T14:5:09",
        "1996-13-15T14:05:09", "1996-02-32T14:05:09", "1996-02-15T24:05:09", "1979-12-31T23:59:59",
        "1996-02-15T14:05:-9", "1996/02/15T14:05:09"}) {
    EXPECT_FALSE(ClockStartAt(text)) << '"' << text << '"';
    EXPECT_FALSE(ClockIsSimulated()) << '"' << text << '"';
  }
  EXPECT_FALSE(ClockStartAt(nullptr));
}

}  // namespace
}  // namespace marlo::platform
