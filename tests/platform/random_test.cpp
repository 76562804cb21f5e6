#include "platform/random.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

// MARLO_TEST_SEED as a test sets it, put back afterwards.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv("MARLO_TEST_SEED")) saved_ = value;
    unsetenv("MARLO_TEST_SEED");
  }
  void TearDown() override {
    if (saved_) {
      setenv("MARLO_TEST_SEED", saved_->c_str(), 1);
    } else {
      unsetenv("MARLO_TEST_SEED");
    }
  }

  static std::vector<double> Draws() {
    std::vector<double> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(RandomNext());
    return draws;
  }

  std::optional<std::string> saved_;
};

TEST_F(RandomTest, EachSeedingFromTheSystemStartsAnotherSequence) {
  RandomSeedFromSystem();
  const std::vector<double> first = Draws();
  RandomSeedFromSystem();
  const std::vector<double> second = Draws();
  RandomSeedFromSystem();
  const std::vector<double> third = Draws();
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_NE(first, third);
  for (double draw : first) {
    EXPECT_GE(draw, 0.0);
    EXPECT_LT(draw, 1.0);
  }
}

TEST_F(RandomTest, TheTestSeedFixesTheSequence) {
  setenv("MARLO_TEST_SEED", "42", 1);
  RandomSeedFromSystem();
  const std::vector<double> first = Draws();
  RandomSeedFromSystem();
  EXPECT_EQ(Draws(), first);
  RandomSeed(7);  // the test seed wins over any other
  EXPECT_EQ(Draws(), first);
}

}  // namespace
}  // namespace marlo::platform
