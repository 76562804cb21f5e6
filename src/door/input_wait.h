// How GetKey waits. It sleeps in poll() on the caller's line, the local keyboard and the
// hang-up wake-up until one of them has something or until the next moment at which the loop
// has a duty: a status-line refresh, the start of a port-refresh window, the inactivity limit,
// the call's own time-out. An idle door therefore costs no processor time.
#pragma once

#include <cstdint>

namespace marlo::door {

// GetKey refreshes the status line at every 30th second of the day.
inline constexpr std::int32_t kStatusStepSeconds = 30;

// What the loop knows as it goes to sleep.
struct DutyClock {
  std::int32_t Second = 0;      // second of the day now
  int MsToNextSecond = 1000;    // 1..1000
  std::int32_t Idle = 0;        // seconds since the last keystroke
  std::int32_t Elapsed = 0;     // seconds since the call began
  std::int64_t Timeout = 0;     // the call's time-out in seconds; 0 = none
  bool RefreshWindows = false;  // the port is refreshed while idle
};

// Milliseconds until the next duty (0: at once).
int MsUntilNextDuty(const DutyClock& clock);

// Sleeps until input may be waiting or ms have passed (sooner when the keyboard waits to tell
// a lone Escape from the start of a key sequence). watchLine: include the caller's line and
// the hang-up wake-up; on a serial port, whose carrier-detect line does not wake poll(), the
// sleep ends at the next second so the carrier is checked once a second.
//
// Test seam: with the test clock (MARLO_TEST_CLOCK) and MARLO_TEST_IDLE_SKIP set to a number of
// milliseconds, a wait sleeps at most that long in real time; when nothing came meanwhile the
// clock is moved on to the end of the wait, so limits of minutes pass in a few real seconds.
void WaitForInput(int ms, bool watchLine);

}  // namespace marlo::door
