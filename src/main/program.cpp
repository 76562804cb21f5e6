#include "main/program.h"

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
#include "platform/strict_integer.h"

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

void RaiseTestFailure() {
  const char* value = std::getenv("MARLO_TEST_FAIL");
  if (value == nullptr) return;
  if (const std::optional<TestFailure> failure = TestFailureSetting(value)) {
    platform::RaiseError(failure->Number, "MARLO_TEST_FAIL", failure->Location);
  }
}

}  // namespace

std::optional<TestFailure> TestFailureSetting(std::string_view text) {
  const std::size_t comma = text.find(',');
  const std::optional<int> number =
      platform::ParseInteger<int>(text.substr(0, comma), 1, kMostErrorNumber);
  const std::optional<int> location =
      comma == std::string_view::npos
          ? std::optional<int>(1)
          : platform::ParseInteger<int>(text.substr(comma + 1), 1, kMostErrorNumber);
  if (!number || !location) return std::nullopt;
  return TestFailure{*number, *location};
}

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
