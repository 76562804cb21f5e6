#include "door/error_trap.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "door/big_text.h"
#include "door/caller_line.h"
#include "door/error_log.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/exit_codes.h"
#include "platform/files.h"

namespace marlo::door {
namespace {

constexpr int kBannerAttribute = 207;  // blinking white on red
constexpr int kTextColour = 28;        // blinking light red

void ShowFailure(const char* text) {
  StartLocalConsole();
  platform::ConsoleSetWindow(1, platform::kTextRows);
  platform::ConsoleSetColour(7, 0);
  platform::ConsoleClearWindow();
  platform::ConsoleBeep();
  BigText("ERROR!", "#", 8, 20, kBannerAttribute);
  platform::ConsoleGotoXY(20, 20);
  platform::ConsoleSetColour(kTextColour, 0);
  platform::ConsoleWrite(text);
  platform::ConsoleSetColour(15, 0);
  platform::ConsoleWrite("  Aborting.......");
  platform::ConsoleNewLine();
}

// The log could not be written: the failure must not vanish without a trace. Standard error
// is used too, but only where it reaches neither the drawn local screen nor the caller.
void ShowLogFailure(const std::exception& failure) {
  const auto* doorError = dynamic_cast<const platform::DoorError*>(&failure);
  std::string note = std::string("Could not write ") + kErrorLogName + ": " +
                     (doorError ? platform::ErrorText(doorError->Number()) : failure.what());
  const bool stderrIsScreen = platform::ConsoleIsDrawn() && ::isatty(STDERR_FILENO);
  const bool stderrIsCaller = CallerLineIsStdio();
  if (!stderrIsScreen && !stderrIsCaller) std::fprintf(stderr, "marlo: %s\n", note.c_str());
  platform::ConsoleGotoXY(22, 20);
  platform::ConsoleSetColour(12, 0);
  platform::ConsoleWrite(note);
  platform::ConsoleSetColour(15, 0);
  platform::ConsoleNewLine();
}

}  // namespace

void ReportError(int errorNumber, int location) {
  try {
    ShowFailure(platform::ErrorText(errorNumber));
  } catch (const std::exception&) {
    // The log line and the exit status matter more than the screen.
  }
  try {
    platform::AppendLine(kErrorLogName,
                         FormatErrorLogLine(errorNumber, location, platform::ClockNow()));
  } catch (const std::exception& failure) {
    try {
      ShowLogFailure(failure);
    } catch (const std::exception&) {
    }
  }
  throw platform::ProgramExit{platform::kExitAfterFailure};
}

int ErrorNumberForException(const std::exception& failure) noexcept {
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return platform::kOutOfMemory;
  if (dynamic_cast<const std::out_of_range*>(&failure)) return platform::kSubscriptOutOfRange;
  if (dynamic_cast<const std::overflow_error*>(&failure)) return platform::kOverflow;
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
    const std::error_category& category = system->code().category();
    if (category == std::generic_category() || category == std::system_category()) {
      return platform::ErrorNumberForErrno(system->code().value());
    }
  }
  return platform::kIllegalFunctionCall;
}

int RunUnderErrorTrap(const std::function<void()>& body) {
  try {
    try {
      body();
    } catch (const platform::DoorError& failure) {
      ReportError(failure.Number(), failure.Location());
    } catch (const std::exception& failure) {
      ReportError(ErrorNumberForException(failure), 0);
    }
    return platform::kExitVisitEnded;
  } catch (const platform::ProgramExit& exit) {
    return exit.Code;
  }
}

}  // namespace marlo::door
