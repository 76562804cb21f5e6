#include "main/main_sequence.h"

#include <gtest/gtest.h>

namespace marlo::mainseq {
namespace {

TEST(MainSequenceTest, SeedIsSecondsTimesFirstDrawTimes546PlusOne) {
  EXPECT_EQ(SeedFromClock(0, 0.75), 1u);   // second 0 always gives seed 1
  EXPECT_EQ(SeedFromClock(59, 0.0), 1u);
  EXPECT_EQ(SeedFromClock(10, 0.5), 2731u);  // 2730 + 1
  EXPECT_EQ(SeedFromClock(59, 0.999999), 32214u);  // 32213.97 taken down, plus 1
}

}  // namespace
}  // namespace marlo::mainseq
