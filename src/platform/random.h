// The door's random generator: uniform over [0, 1), seeded once per visit from the operating
// system's randomness, so a caller cannot learn the deals from the time a visit starts.
// MARLO_TEST_SEED (a decimal number) fixes the seed instead, for reproducible tests.
#pragma once

#include <cstdint>

namespace marlo::platform {

// Seeds the generator from getrandom(), unless MARLO_TEST_SEED is set, which wins.
void RandomSeedFromSystem();
// Seeds the generator with `seed`, unless MARLO_TEST_SEED is set, which wins.
void RandomSeed(std::uint32_t seed);
// Next value in [0, 1).
double RandomNext();

}  // namespace marlo::platform
