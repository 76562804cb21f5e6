#include "door/input_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "bbs/com.h"
#include "door/check_time.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/strict_integer.h"

namespace marlo::door {
namespace {

// The most real milliseconds a wait sleeps under the test clock; -1 when not asked for.
int IdleSkipMs() {
  const char* value = std::getenv("MARLO_TEST_IDLE_SKIP");
  if (value == nullptr) return -1;
  return platform::ParseInteger<int>(value, 0, 600000).value_or(-1);
}

void SkipClockAhead(int ms) {
  // Whole ticks, rounded up and one more, so the clock lands just past the duty (by less than
  // the tenth of a second that keeps it within the duty's second).
  platform::ClockWaitTicks(
      static_cast<int>(static_cast<double>(ms) * platform::kTicksPerSecond / 1000.0) + 2);
}

}  // namespace

int MsUntilNextDuty(const DutyClock& d) {
  std::int64_t seconds = kStatusStepSeconds - d.Second % kStatusStepSeconds;
  seconds = std::min<std::int64_t>(seconds, std::max(0, kInactivityLimitSeconds + 1 - d.Idle));
  if (d.RefreshWindows) {
    if (InPortRefreshWindow(d.Idle)) return 0;
    if (d.Idle < 50)
      seconds = std::min<std::int64_t>(seconds, 50 - d.Idle);
    else if (d.Idle < 110)
      seconds = std::min<std::int64_t>(seconds, 110 - d.Idle);
  }
  if (d.Timeout > 0)
    seconds = std::min<std::int64_t>(seconds, std::max<std::int64_t>(0, d.Timeout + 1 - d.Elapsed));
  if (seconds <= 0) return 0;
  return d.MsToNextSecond + static_cast<int>(seconds - 1) * 1000;
}

void WaitForInput(int ms, bool watchLine) {
  pollfd fds[4];
  nfds_t n = 0;
  if (int fd = platform::ConsoleKeyboardFd(); fd >= 0) fds[n++] = {fd, POLLIN, 0};
  if (int fd = platform::ConsoleWakeFd(); fd >= 0) fds[n++] = {fd, POLLIN, 0};
  if (int fd = bbs::ComWakeFd(); fd >= 0) fds[n++] = {fd, POLLIN, 0};
  if (watchLine) {
    if (int fd = bbs::ComInputFd(); fd >= 0) fds[n++] = {fd, POLLIN, 0};
  }
  if (watchLine && bbs::ComHasModemLines()) ms = std::min(ms, platform::ClockMsToNextSecond());
  if (int pending = platform::ConsoleKeyPendingMs(); pending >= 0) ms = std::min(ms, pending);

  int realMs = ms;
  int skip = platform::ClockIsSimulated() ? IdleSkipMs() : -1;
  if (skip >= 0) realMs = std::min(ms, skip);

  int ready = poll(fds, n, realMs);
  if (ready < 0 && errno != EINTR) platform::RaiseSystemError(errno, "poll");
  if (ready == 0 && realMs < ms) SkipClockAhead(ms - realMs);
}

}  // namespace marlo::door
