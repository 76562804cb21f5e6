#include "door/error_log.h"

#include <gtest/gtest.h>

namespace marlo::door {
namespace {

TEST(ErrorLogLineTest, NumbersCarryASignPlaceAndATrailingBlank) {
  struct Case {
    int Number, Location;
    platform::ClockTime When;
    const char* Line;
  } cases[] = {
      {53,
       30,
       {1996, 2, 15, 14, 5, 9},
       "Hinges: ERROR #  53  in Line 30  ON 02-15-1996 AT 14:05:09"},
      {99,
       0,
       {2024, 12, 31, 23, 59, 59},
       "Hinges: ERROR #  99  in Line 0  ON 12-31-2024 AT 23:59:59"},
      {7, -1, {2000, 1, 1, 0, 0, 0}, "Hinges: ERROR #  7  in Line-1  ON 01-01-2000 AT 00:00:00"},
      {-5,
       12345,
       {1999, 9, 9, 9, 9, 9},
       "Hinges: ERROR # -5  in Line 12345  ON 09-09-1999 AT 09:09:09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatErrorLogLine(c.Number, c.Location, c.When), c.Line);
  }
}

TEST(ErrorLogLineTest, DoorExitLineNamesTheLineInCapitals) {
  EXPECT_EQ(FormatExitErrorLogLine(68, 12, {1996, 2, 15, 14, 5, 9}),
            "Hinges: ERROR #  68  AT LINE  12  ON 02-15-1996 AT 14:05:09");
}

}  // namespace
}  // namespace marlo::door
