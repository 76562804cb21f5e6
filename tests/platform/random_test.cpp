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

// Only a whole number and nothing else is a test seed: "42abc" is not 42, "-1" not 4294967295.
TEST_F(RandomTest, AMalformedTestSeedIsNoSeed) {
  setenv("MARLO_TEST_SEED", "42", 1);
  RandomSeedFromSystem();
  const std::vector<double> seeded = Draws();
  for (const char* value : {"42abc", " 42", "+42", "-1", "4294967296", ""}) {
    setenv("MARLO_TEST_SEED", value, 1);
    RandomSeedFromSystem();
    const std::vector<double> first = Draws();
    RandomSeedFromSystem();
    EXPECT_NE(Draws(), first) << '"' << value << "\": seeded from the system each time";
    EXPECT_NE(first, seeded) << '"' << value << '"';
  }
  setenv("MARLO_TEST_SEED", "4294967295", 1);
  RandomSeedFromSystem();
  const std::vector<double> highest = Draws();
  RandomSeedFromSystem();
  EXPECT_EQ(Draws(), highest);
}

}  // namespace
}  // namespace marlo::platform
