// Pauses of whole units of the PC clock's second (18 ticks of 1/18.2 s, about 0.99 s).
#pragma once

namespace marlo::door {

// n units; the first starts at the next tick. n <= 0 returns at once.
void DelaySeconds(int n);

}  // namespace marlo::door
