#include "main/program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "door/error_trap.h"
#include "main/door_usage.h"
#include "main/main_sequence.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/exit_codes.h"
#include "platform/signals.h"

namespace marlo::mainseq {
namespace {

// The sysop's terminal is handed back however RunProgram is left. Door start-up takes it over
// once it knows which line the caller is on (door/caller_line.h).
class ConsoleSession {
 public:
  ConsoleSession() = default;
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;
  ~ConsoleSession() { platform::ConsoleStop(); }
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

}  // namespace

int RunProgram(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const std::optional<std::string> text = DoorInformationRequest(args)) {
    // Before anything else: the help and the version open no file and leave the terminal alone.
    const bool written = std::fwrite(text->data(), 1, text->size(), stdout) == text->size() &&
                         std::fflush(stdout) == 0;
    return written ? EXIT_SUCCESS : platform::kExitAfterFailure;
  }
  platform::ClockConfigureFromEnvironment();
  // Hang-up signals end any visit through the door's own exit, a local one included, so the
  // terminal is always put back.
  platform::InstallHangupSignals();
  ConsoleSession console;
  return door::RunUnderErrorTrap([&args] {
    RaiseTestFailure();
    RunVisit(args);
  });
}

}  // namespace marlo::mainseq
