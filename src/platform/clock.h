// The door's one clock. Every read of the time of day, the date and the PC-style tick goes
// through here, so a test can start the clock at a chosen moment (MARLO_TEST_CLOCK) and let
// pauses pass without sleeping.
#pragma once

#include <cstdint>

namespace marlo::platform {

struct ClockTime {
  int Year = 0;    // four digits
  int Month = 0;   // 1..12
  int Day = 0;     // 1..31
  int Hour = 0;    // 0..23
  int Minute = 0;  // 0..59
  int Second = 0;  // 0..59
  int Millisecond = 0;
};

// Ticks per second of the PC clock that pauses are counted in.
inline constexpr double kTicksPerSecond = 18.2;

// Reads MARLO_TEST_CLOCK ("YYYY-MM-DDTHH:MM:SS", local time). When set, the clock starts at that
// moment and runs on with real time, and ClockWaitTicks advances it instead of sleeping.
// Called once at start-up; a malformed value is ignored.
void ClockConfigureFromEnvironment();

// Starts the simulated clock at a moment (tests). Returns false when the text is malformed.
bool ClockStartAt(const char* isoLocalTime);
// Back to the real clock (tests).
void ClockUseRealTime();
bool ClockIsSimulated();

ClockTime ClockNow();

// Milliseconds on a monotonic scale that follows the door's clock (simulated advances included);
// for deadlines and poll() time-outs.
std::int64_t ClockMonotonicMs();

// Whole ticks (1/18.2 s) on the same monotonic scale.
std::int64_t ClockTicks();

// Waits until `ticks` more tick boundaries have passed: sleeps on the real clock, advances the
// simulated one at once. Once a hang-up signal has come (signals.h) it does not wait at all, and
// one arriving cuts the sleep short.
void ClockWaitTicks(int ticks);

// Milliseconds until the next change of the clock's whole second (1..1000), for waits that must
// wake on a second boundary.
int ClockMsToNextSecond();

}  // namespace marlo::platform
