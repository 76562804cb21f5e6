#include "bbs/drop_time.h"

#include <gtest/gtest.h>

namespace marlo::bbs {
namespace {

TEST(DropTime, ClockTexts) {
  const platform::ClockTime now{2026, 3, 7, 9, 5, 30, 0};
  EXPECT_EQ(ClockHhMm(now), "09:05");
  EXPECT_EQ(DateMmDdYy(now), "03-07-26");
  EXPECT_EQ(MinuteOfDay(now), 545);
}

TEST(DropTime, MinutesOfTimeText) {
  struct Case {
    const char* Text;
    int Minutes;
  } const cases[] = {
      {"17:58", 1078}, {"00:00", 0},    {"4:59 pm", 240}, {"", 0},
      {"9:05", 545},   {"23:59", 1439}, {"ab:cd", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MinutesOfTimeText(c.Text), c.Minutes) << c.Text;
}

TEST(DropTime, DateForms) {
  EXPECT_EQ(DoorSysDate("01/31/96"), "01-31-96");
  EXPECT_EQ(DoorSysDate("08-13-95"), "08-13-95");
  EXPECT_EQ(DoorSysDate("1/5/96"), "1/-/9-96");  // not a two-digit date: taken by position
  EXPECT_EQ(DashedDate("05/08/89 12:44"), "05-08-89");
  EXPECT_EQ(DashedDate("5/8"), "5-8");
}

TEST(DropTime, PcboardDatesRoundTrip) {
  EXPECT_EQ(YymmddToMmDdYy("951224"), "12-24-95");
  EXPECT_EQ(MmDdYyToYymmdd("12-24-95"), "951224");
  // A blank or short date is kept, never turned into dashes.
  EXPECT_EQ(YymmddToMmDdYy(""), "");
  EXPECT_EQ(MmDdYyToYymmdd(""), "");
  EXPECT_EQ(YymmddToMmDdYy("9512"), "9512");
  EXPECT_EQ(MmDdYyToYymmdd(YymmddToMmDdYy("9512")), "9512");
}

TEST(DropTime, SecondsToHoursMinutesWithoutPadding) {
  EXPECT_EQ(SecondsToHoursMinutes(3605), "1:0");
  EXPECT_EQ(SecondsToHoursMinutes(0), "0:0");
  EXPECT_EQ(SecondsToHoursMinutes(47700), "13:15");
  EXPECT_EQ(SecondsToHoursMinutes(86399), "23:59");
}

TEST(DropTime, PcboardDayNumbers) {
  EXPECT_EQ(PcbDayNumber(1997, 1, 1), 35430);
  EXPECT_EQ(PcbDayNumber(1996, 3, 1), 35124);  // no leap day
  EXPECT_EQ(PcbDayNumber(1999, 12, 31), 36524);
  EXPECT_EQ(PcbDayNumber(1999, 13, 31), 36159 + 31);    // a month outside 1..12 adds nothing
  EXPECT_EQ(PcbDayNumber(2026, 3, 7), 46021 + 7 + 59);  // (2026 x 36525 - 69397500) / 100 = 46021.5
  EXPECT_EQ(PcbDayNumberOfYymmdd("991231"), 36524);
  EXPECT_EQ(PcbDayNumberOfYymmdd(""), 0);
}

}  // namespace
}  // namespace marlo::bbs
