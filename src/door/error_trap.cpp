#include "door/error_trap.h"

#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/big_text.h"
#include "door/caller_line.h"
#include "door/error_log.h"
#include "door/framework_state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/exit_codes.h"
#include "platform/files.h"
#include "platform/line_setting.h"

namespace marlo::door {
namespace {

constexpr int kBannerAttribute = 207;  // blinking white on red
constexpr int kTextColour = 28;        // blinking light red

void ShowFailure(const char* text, std::string_view detail) {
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
  if (detail.empty()) return;
  // What failed, on the row below, cut to the screen's width.
  platform::ConsoleSetColour(7, 0);
  std::string shown;
  for (char ch : detail.substr(0, platform::kScreenCols - 1))
    shown += static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch;
  platform::ConsoleWrite(shown);
  platform::ConsoleNewLine();
}

// Whether a descriptor of the door's is the caller's line, or may be: before the line is known,
// the door's standard input and output may be the caller's.
bool IsCallersLine(int fd) {
  const std::optional<platform::LineSetting> line = bbs::ComChosenLine();
  return platform::LineIsDescriptor(
      line.value_or(platform::LineSetting{platform::LineKind::Stdio, {}, -1, 0}), fd);
}

// The log line could not be written: it goes where the sysop can still find it. Standard error
// unless it is the caller's line (the caller must not read the BBS's failures) or the drawn
// local screen (whose model it would tear); the system log otherwise.
void LeaveTrace(const std::string& logLine, const std::string& why) {
  const std::string note =
      std::string("could not write ") + kErrorLogName + " (" + why + "): " + logLine;
  const bool stderrIsScreen = platform::ConsoleIsDrawn() && ::isatty(STDERR_FILENO);
  if (!stderrIsScreen && !IsCallersLine(STDERR_FILENO)) {
    std::fprintf(stderr, "marlo: %s\n", note.c_str());
    std::fflush(stderr);
    return;
  }
  openlog("marlo", LOG_PID, LOG_USER);
  syslog(LOG_ERR, "%s", note.c_str());
  closelog();
}

// On row 22 from column 20, cut to the row: the screen must not scroll the failure away.
void ShowLogFailure(const std::string& why) {
  constexpr std::size_t kRoom = platform::kScreenCols - 20;
  platform::ConsoleGotoXY(22, 20);
  platform::ConsoleSetColour(12, 0);
  platform::ConsoleWrite(
      (std::string("Could not write ") + kErrorLogName + ": " + why).substr(0, kRoom));
  platform::ConsoleSetColour(15, 0);
  platform::ConsoleNewLine();
}

// A failure at start-up leaves the caller with a silent line (or, on a line that is the door's
// standard output, with nothing at all, since the local screen is not drawn there): one line tells
// them the door is not available. Once the visit is under way the caller is told nothing, as the
// door has always done.
void TellCallerUnavailable() {
  if (Framework().VisitUnderway) return;
  const std::string text = std::string("\r\n") + kNotAvailable + "\r\n";
  if (bbs::ComIsOpen()) {
    bbs::ComEnableCarrierEvent(false);
    bbs::ComSendString(text);
    return;
  }
  if (platform::ConsoleIsDrawn() || !IsCallersLine(STDOUT_FILENO)) return;
  [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace

void ReportError(int errorNumber, int location, std::string_view detail) {
  try {
    ShowFailure(platform::ErrorText(errorNumber), detail);
  } catch (const std::exception&) {
    // The log line and the exit status matter more than the screen.
  }
  const std::string logLine =
      FormatErrorLogLine(errorNumber, location, platform::ClockNow(), detail);
  try {
    platform::AppendLine(kErrorLogName, logLine);
  } catch (const std::exception& failure) {
    const auto* doorError = dynamic_cast<const platform::DoorError*>(&failure);
    const std::string why =
        doorError != nullptr && !doorError->Detail().empty() ? doorError->Detail() : failure.what();
    try {
      LeaveTrace(logLine, why);
      ShowLogFailure(why);
    } catch (const std::exception&) {
    }
  }
  try {
    TellCallerUnavailable();
  } catch (const std::exception&) {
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
      ReportError(failure.Number(), failure.Location(), failure.Detail());
    } catch (const std::exception& failure) {
      ReportError(ErrorNumberForException(failure), 0, failure.what());
    }
    return platform::kExitVisitEnded;
  } catch (const platform::ProgramExit& exit) {
    return exit.Code;
  }
}

}  // namespace marlo::door
