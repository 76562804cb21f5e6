#include "main/program.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "bbs/caller_state.h"
#include "door/error_trap.h"
#include "door/output.h"
#include "door/prompts.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/line_setting.h"
#include "session/door_exit.h"
#include "session/door_start.h"

namespace marlo::mainseq {
namespace {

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

// Until the main sequence runs the visit: start-up, a title screen, and the exit.
void RunVisit(const std::vector<std::string>& args) {
  bbs::CallerState& caller = bbs::Caller();
  caller.DoorName = "MARLO";
  caller.DoorVersion = " 4.4";
  session::DoorStart(args);
  caller.AnsiTerminal = -1;
  door::ClearScreen(0);
  door::PutText("{M A R L O{   ^P O K E R^", 15, 0, 0, 0, 10, 0, 1, 1, 0, 1);
  RaiseTestFailure();
  door::PressEnter();
  door::ClearScreen(0);
  session::DoorExit("Y");
}

}  // namespace

int RunProgram(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::ClockConfigureFromEnvironment();
  // Hang-up signals end any visit through the door's own exit, a local one included, so the
  // terminal is always put back.
  platform::InstallHangupSignals();
  ConsoleSession console;
  return door::RunUnderErrorTrap([&console, &args] {
    console.Start();
    RunVisit(args);
  });
}

}  // namespace marlo::mainseq
