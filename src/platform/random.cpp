#include "platform/random.h"

#include <cstdlib>
#include <random>

namespace marlo::platform {
namespace {

bool TestSeed(std::uint32_t& seed) {
  const char* value = std::getenv("MARLO_TEST_SEED");
  if (value == nullptr || *value == '\0') return false;
  char* end = nullptr;
  unsigned long parsed = std::strtoul(value, &end, 10);
  if (end == value) return false;
  seed = static_cast<std::uint32_t>(parsed);
  return true;
}

std::mt19937& Generator() {
  static std::mt19937 generator = [] {
    std::uint32_t seed = 1;
    TestSeed(seed);
    return std::mt19937(seed);
  }();
  return generator;
}

}  // namespace

void RandomSeed(std::uint32_t seed) {
  TestSeed(seed);
  Generator().seed(seed);
}

double RandomNext() { return static_cast<double>(Generator()()) / 4294967296.0; }

}  // namespace marlo::platform
