// The error trap: the door's one answer to a run-time failure. The failure is shown on the local
// screen, logged to HINGES.ERR, and the program ends with exit status 2 - no retry, nothing to
// the caller, no drop file written back.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace marlo::door {

// Shows the error's text under an "ERROR!" banner on the local screen, with what failed in words
// (detail: the file as the door opened it or the setting, and the system's reason) below it,
// appends the log line with the same words and ends the program by unwinding with
// ProgramExit{platform::kExitAfterFailure}. A failure while showing or logging does not stop the
// rest, and no failure goes without a trace: a log line that cannot be written goes to standard
// error, or to the system log (syslog) when standard error is the caller's line or the drawn
// local screen. A failure during start-up (before the visit's first screen), when the caller
// would otherwise be left with nothing, also tells the caller in one line that the door is not
// available.
[[noreturn]] void ReportError(int errorNumber, int location, std::string_view detail = {});

// What a caller is told of a failure at start-up.
inline constexpr const char* kNotAvailable =
    "This door is not available right now. Please tell the sysop.";

// The error number for a failure that did not come through RaiseError: memory exhausted 7, an
// index out of range 9, an overflow 6, a failed system call by its errno, anything else 5.
int ErrorNumberForException(const std::exception& failure) noexcept;

// Runs body under the trap and gives the process exit status: 0 when body returns, the code of
// a ProgramExit, or 2 after a failure went through ReportError.
int RunUnderErrorTrap(const std::function<void()>& body);

}  // namespace marlo::door
