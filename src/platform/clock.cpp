#include "platform/clock.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/strict_integer.h"

#include "platform/signals.h"

namespace marlo::platform {
namespace {

struct ClockState {
  bool Simulated = false;
  std::time_t BaseUtcLike = 0;       // simulated start, as seconds on a UTC-like scale
  std::int64_t BaseMonotonicMs = 0;  // real monotonic reading at the simulated start
  std::int64_t AdvancedMs = 0;       // time added by waits that did not sleep
};

ClockState& State() {
  static ClockState state;
  return state;
}

std::int64_t RealMonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SleepMs(std::int64_t ms) {
  if (ms <= 0) return;
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)};
  // A hang-up signal cuts a pause short: the door is to end, not to wait on.
  while (nanosleep(&ts, &ts) == -1 && errno == EINTR && !HangupSignalled()) {
  }
}

}  // namespace

bool ClockStartAt(const char* text) {
  // Exactly YYYY-MM-DDTHH:MM:SS, each part its digits and nothing else.
  const std::string_view t = text != nullptr ? text : "";
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
      t[16] != ':') {
    return false;
  }
  const std::optional<int> year = ParseInteger<int>(t.substr(0, 4), 1980, 2099);
  const std::optional<int> month = ParseInteger<int>(t.substr(5, 2), 1, 12);
  const std::optional<int> day = ParseInteger<int>(t.substr(8, 2), 1, 31);
  const std::optional<int> hour = ParseInteger<int>(t.substr(11, 2), 0, 23);
  const std::optional<int> minute = ParseInteger<int>(t.substr(14, 2), 0, 59);
  const std::optional<int> second = ParseInteger<int>(t.substr(17, 2), 0, 59);
  if (!year || !month || !day || !hour || !minute || !second) return false;
  const int y = *year, mo = *month, d = *day, h = *hour, mi = *minute, s = *second;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  ClockState& st = State();
  // Calendar arithmetic on a UTC scale keeps the simulated local time free of DST jumps.
  st.BaseUtcLike = timegm(&tm);
  st.BaseMonotonicMs = RealMonotonicMs();
  st.AdvancedMs = 0;
  st.Simulated = true;
  return true;
}

void ClockConfigureFromEnvironment() {
  const char* value = std::getenv("MARLO_TEST_CLOCK");
  if (value != nullptr && *value != '\0') ClockStartAt(value);
}

void ClockUseRealTime() { State() = ClockState{}; }

bool ClockIsSimulated() { return State().Simulated; }

std::int64_t ClockMonotonicMs() { return RealMonotonicMs() + State().AdvancedMs; }

std::int64_t ClockTicks() {
  return static_cast<std::int64_t>(static_cast<double>(ClockMonotonicMs()) * kTicksPerSecond /
                                   1000.0);
}

ClockTime ClockNow() {
  const ClockState& st = State();
  std::tm tm{};
  int ms = 0;
  if (st.Simulated) {
    std::int64_t elapsed = ClockMonotonicMs() - st.BaseMonotonicMs;
    std::time_t t = st.BaseUtcLike + static_cast<std::time_t>(elapsed / 1000);
    ms = static_cast<int>(elapsed % 1000);
    gmtime_r(&t, &tm);
  } else {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    localtime_r(&ts.tv_sec, &tm);
    ms = static_cast<int>(ts.tv_nsec / 1000000);
  }
  return ClockTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                   tm.tm_min,         tm.tm_sec,     ms};
}

int ClockMsToNextSecond() { return 1000 - ClockNow().Millisecond; }

void ClockWaitTicks(int ticks) {
  // After a hang-up signal the door is on its way out: no pause holds it up.
  if (ticks <= 0 || HangupSignalled()) return;
  // The first tick ends at the next tick boundary, as on the PC.
  std::int64_t now = ClockTicks();
  std::int64_t target = now + ticks;
  std::int64_t targetMs =
      static_cast<std::int64_t>(static_cast<double>(target) * 1000.0 / kTicksPerSecond) + 1;
  std::int64_t wait = targetMs - ClockMonotonicMs();
  if (State().Simulated) {
    if (wait > 0) State().AdvancedMs += wait;
  } else {
    SleepMs(wait);
  }
}

}  // namespace marlo::platform
