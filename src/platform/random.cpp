#include "platform/random.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <random>

#include "platform/error.h"
#include "platform/strict_integer.h"

namespace marlo::platform {
namespace {

// MARLO_TEST_SEED: a whole number from 0 to 4294967295 and nothing else; any other value is
// no test seed.
bool TestSeed(std::uint32_t& seed) {
  const char* value = std::getenv("MARLO_TEST_SEED");
  if (value == nullptr) return false;
  const std::optional<std::uint32_t> parsed = ParseInteger<std::uint32_t>(value);
  if (!parsed) return false;
  seed = *parsed;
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

// 256 bits from the kernel's generator; waits only while the kernel has not yet gathered
// enough randomness after boot.
std::array<std::uint32_t, 8> SystemRandomWords() {
  std::array<std::uint32_t, 8> words{};
  auto* bytes = reinterpret_cast<unsigned char*>(words.data());
  std::size_t done = 0;
  while (done < sizeof words) {
    const ssize_t n = getrandom(bytes + done, sizeof words - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseSystemError(errno, "getrandom");
    done += static_cast<std::size_t>(n);
  }
  return words;
}

}  // namespace

void RandomSeedFromSystem() {
  std::uint32_t seed = 0;
  if (TestSeed(seed)) {
    Generator().seed(seed);
    return;
  }
  const std::array<std::uint32_t, 8> words = SystemRandomWords();
  std::seed_seq sequence(words.begin(), words.end());
  Generator().seed(sequence);
}

void RandomSeed(std::uint32_t seed) {
  TestSeed(seed);
  Generator().seed(seed);
}

double RandomNext() { return static_cast<double>(Generator()()) / 4294967296.0; }

}  // namespace marlo::platform
