#include "main/program.h"

#include <poll.h>

#include <cerrno>
#include <cstdlib>

#include "bbs/caller_state.h"
#include "door/error_trap.h"
#include "door/output.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/line_setting.h"

namespace marlo::mainseq {
namespace {

constexpr int kTitleWaitMs = 30'000;

bool LineUsesStdio() {
  const auto line = platform::ParseLineSetting(std::getenv("MARLO_LINE"), 1);
  return line && line->Kind == platform::LineKind::Stdio;
}

// The sysop's terminal is handed back however RunProgram is left.
class ConsoleSession {
 public:
  ConsoleSession() = default;
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;
  ~ConsoleSession() { platform::ConsoleStop(); }
  void Start() { platform::ConsoleStart(LineUsesStdio()); }
};

// Test seam: MARLO_TEST_FAIL=<number>[,<location>] makes the visit fail at once with that error
// number (and log location, 1 when not given), so the error trap can be watched from outside.
// Unset or malformed: nothing happens.
void RaiseTestFailure() {
  const char* value = std::getenv("MARLO_TEST_FAIL");
  if (value == nullptr) return;
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(value, &end, 10);
  if (end == value || errno != 0 || number < 1 || number > 32767) return;
  long location = 1;
  if (*end == ',') {
    const char* start = end + 1;
    location = std::strtol(start, &end, 10);
    if (end == start || errno != 0 || location < 1 || location > 32767) return;
  }
  if (*end != '\0') return;
  platform::RaiseError(static_cast<int>(number), "MARLO_TEST_FAIL", static_cast<int>(location));
}

// Waits in poll() for a key on the local keyboard, at most timeoutMs; no keyboard, no wait.
void WaitForLocalKey(int timeoutMs) {
  const int keyboard = platform::ConsoleKeyboardFd();
  if (keyboard < 0) return;
  pollfd wait{keyboard, POLLIN, 0};
  while (poll(&wait, 1, timeoutMs) < 0 && errno == EINTR) {
  }
  platform::ConsoleFlushKeys();
}

// Until the main sequence runs the visit: a local title screen.
void RunVisit() {
  bbs::CallerState& caller = bbs::Caller();
  caller.LocalMode = 1;
  caller.LocalDisplay = -1;
  caller.AnsiTerminal = -1;
  caller.ColourMode = -1;
  door::ClearScreen(0);
  door::PutText("{M A R L O{   ^P O K E R^", 15, 0, 0, 0, 10, 0, 1, 1, 0, 1);
  door::PutText(" Press (%}ENTER}) to Continue ", 12, 0, 0, 0, 23, 1, 0, 1, 0, 1);
  RaiseTestFailure();
  WaitForLocalKey(kTitleWaitMs);
}

}  // namespace

int RunProgram(int, char**) {
  platform::ClockConfigureFromEnvironment();
  ConsoleSession console;
  return door::RunUnderErrorTrap([&console] {
    console.Start();
    RunVisit();
  });
}

}  // namespace marlo::mainseq
