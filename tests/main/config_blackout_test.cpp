#include "main/config_blackout.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace marlo::mainseq {
namespace {

TEST(BlackoutTest, EntryValidation) {
  struct Case {
    const char* Entry;
    bool Valid;
  } cases[] = {
      {"XXXX/YYYY", true},  {"xxxx/yyyy", true},  {"0000/2359", true},  {"2200/2359", true},
      {"0900/0901", true},  {"2300/0100", false}, {"1200/1200", false}, {"XXXX/YYYY ", false},
      {"900/1000", false},  {"0900-1000", false}, {"", false},          {"0900/1000x", false},
      {"XXXX/1000", true},  // not the placeholder: reads as 0 to 1000
      {"abcd/efgh", false},
  };
  for (const Case& c : cases) EXPECT_EQ(BlackoutEntryValid(c.Entry), c.Valid) << c.Entry;

  std::array<std::string, 5> entries{"XXXX/YYYY", "0100/0200", "XXXX/YYYY", "XXXX/YYYY",
                                     "XXXX/YYYY"};
  EXPECT_TRUE(BlackoutEntriesValid(entries));
  entries[4] = "2300/0100";
  EXPECT_FALSE(BlackoutEntriesValid(entries));
}

TEST(BlackoutTest, UnavailableBetweenOpeningAndClosingInclusive) {
  const std::array<std::string, 5> entries{"XXXX/YYYY", "0100/0230", "2200/2359", "xxxx/yyyy",
                                           "1200/1201"};
  struct Case {
    int Hour;
    int Minute;
    bool Blocked;
  } cases[] = {
      {0, 59, false}, {1, 0, true},  {2, 30, true}, {2, 31, false}, {21, 59, false}, {22, 0, true},
      {23, 59, true}, {0, 0, false}, {12, 0, true}, {12, 1, true},  {12, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InBlackout(entries, TimeOfDayHhmm(c.Hour, c.Minute)), c.Blocked)
        << c.Hour << ":" << c.Minute;
  }

  const std::array<std::string, 5> allDay{"0000/2359", "XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY",
                                          "XXXX/YYYY"};
  for (int hhmm : {0, 1, 1200, 2359}) EXPECT_TRUE(InBlackout(allDay, hhmm)) << hhmm;

  const std::array<std::string, 5> none{"XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY",
                                        "XXXX/YYYY"};
  EXPECT_FALSE(InBlackout(none, 0));
  EXPECT_TRUE(BlackoutScreenLines(none).empty());
}

TEST(BlackoutTest, ScreenLinesListTheEntriesInUse) {
  const std::array<std::string, 5> entries{"XXXX/YYYY", "2200/2359", "xxxx/yyyy", "0100/0230",
                                           "XXXX/YYYY"};
  const std::vector<std::string> lines = BlackoutScreenLines(entries);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Between  22:00 and 23:59");
  EXPECT_EQ(lines[1], "         01:00 and 02:30");
}

}  // namespace
}  // namespace marlo::mainseq
