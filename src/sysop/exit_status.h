// marlo-sysop's exit status, one rule that every command keeps:
//   0  done;
//   1  a problem found in the data: a player or note that is not there, a configuration the door
//      would not run with, a packet refused;
//   2  a bad command line: an unknown command or option, operands missing or too many, a value
//      that is not one the option takes;
//   3  a file that could not be read or written (the door's error number and the file named).
// A command returns 0 or 1 itself, or raises one of the failures below; every DoorError that
// reaches the top (a file that could not be opened, read, locked or written) is a 3.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace marlo::sysop {

enum ExitStatus : int {
  kExitDone = 0,
  kExitDataProblem = 1,
  kExitBadCommandLine = 2,
  kExitFileFailure = 3,
};

// A command line that is not one of the commands: the message says what is wrong with it. The
// topic is the command (or group) whose --help the message points to, when it is known.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what, std::string topic = {})
      : std::runtime_error(what), topic_(std::move(topic)) {}
  const std::string& Topic() const noexcept { return topic_; }

 private:
  std::string topic_;
};

// A problem in the data found while a command works (exit status 1): the message names it.
class DataProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void RaiseUsageError(const std::string& what) { throw UsageError(what); }
[[noreturn]] inline void RaiseDataProblem(const std::string& what) { throw DataProblem(what); }

}  // namespace marlo::sysop
