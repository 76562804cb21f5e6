// The door's random generator: uniform over [0, 1), seeded once. MARLO_TEST_SEED (a decimal
// number) fixes the seed for reproducible tests; the door's own clock-derived seed is then ignored.
#pragma once

#include <cstdint>

namespace marlo::platform {

// Seeds the generator, unless MARLO_TEST_SEED is set, which wins.
void RandomSeed(std::uint32_t seed);
// Next value in [0, 1).
double RandomNext();

}  // namespace marlo::platform
