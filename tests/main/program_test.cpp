// The program's test seam MARLO_TEST_FAIL=<number>[,<location>]: whole numbers and nothing else.
#include "main/program.h"

#include <gtest/gtest.h>

namespace marlo::mainseq {
namespace {

TEST(TestFailureSettingTest, ANumberAndALocationOrNothing) {
  const struct {
    const char* Text;
    int Number;  // 0: no failure
    int Location;
  } cases[] = {
      {"53", 53, 1}, {"53,7", 53, 7}, {"32767,32767", 32767, 32767},
      {"", 0, 0},    {"0", 0, 0},     {"32768", 0, 0},
      {"53x", 0, 0}, {" 53", 0, 0},   {"+53", 0, 0},
      {"53,", 0, 0}, {"53,0", 0, 0},  {"53,7,8", 0, 0},
      {",7", 0, 0},  {"-53", 0, 0},   {"99999999999", 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<TestFailure> failure = TestFailureSetting(c.Text);
    ASSERT_EQ(failure.has_value(), c.Number != 0) << '"' << c.Text << '"';
    if (failure) {
      EXPECT_EQ(failure->Number, c.Number) << c.Text;
      EXPECT_EQ(failure->Location, c.Location) << c.Text;
    }
  }
}

}  // namespace
}  // namespace marlo::mainseq
