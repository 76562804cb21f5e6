// The error trap: the door's one answer to a run-time failure. The failure is shown on the local
// screen, logged to HINGES.ERR, and the program ends with exit status 2 - no retry, nothing to
// the caller, no drop file written back.
#pragma once

#include <exception>
#include <functional>

namespace marlo::door {

// Shows the error's text under an "ERROR!" banner on the local screen, appends the log line and
// ends the program by unwinding with ProgramExit{platform::kExitAfterFailure}. A failure while
// showing or logging does not stop the rest: a log that cannot be written is reported on the local
// screen and on standard error (unless that is the drawn screen or the caller's line).
[[noreturn]] void ReportError(int errorNumber, int location);

// The error number for a failure that did not come through RaiseError: memory exhausted 7, an
// index out of range 9, an overflow 6, a failed system call by its errno, anything else 5.
int ErrorNumberForException(const std::exception& failure) noexcept;

// Runs body under the trap and gives the process exit status: 0 when body returns, the code of
// a ProgramExit, or 2 after a failure went through ReportError.
int RunUnderErrorTrap(const std::function<void()>& body);

}  // namespace marlo::door
