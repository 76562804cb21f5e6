// Runs the door (or a test's own function in a child process) the way a BBS does: the caller's
// line is a pseudo-terminal whose slave path the door gets in MARLO_LINE, and the door's standard
// input, output and error are a second pseudo-terminal, the sysop's terminal. The harness holds
// both masters and reads each into its own emulated screen. Waits sleep in poll() on the masters
// and the child, each with a deadline; nothing spins.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>
#include <termios.h>

#include "e2e/harness/vterm_screen.h"

namespace marlo::e2e {

struct DoorOptions {
  std::vector<std::string> Args;  // after the program name
  std::vector<std::pair<std::string, std::string>> Env;  // added to (or replacing in) the tests'
  std::string WorkDir;  // empty: the tests' own
  // Standard input, output and error on /dev/null instead of the sysop's pseudo-terminal.
  bool Headless = false;
};

struct ExitStatus {
  bool Exited = false;  // by exit(); otherwise by a signal
  int Code = -1;
  int Signal = 0;
};

using namespace std::chrono_literals;
inline constexpr std::chrono::milliseconds kDefaultWait = 10s;

class DoorProcess {
 public:
  // Starts a program (MARLO_BINARY for the door).
  DoorProcess(std::string program, DoorOptions options);
  // Runs body in a forked child with the same set-up; its result is the exit code.
  DoorProcess(std::function<int()> body, DoorOptions options);
  // Kills a child that is still running.
  ~DoorProcess();
  DoorProcess(const DoorProcess&) = delete;
  DoorProcess& operator=(const DoorProcess&) = delete;

  pid_t Pid() const { return pid_; }
  const std::string& CallerLinePath() const { return callerSlavePath_; }

  // Keys from the caller's terminal and from the sysop's keyboard.
  void TypeCaller(std::string_view bytes);
  void TypeLocal(std::string_view bytes);
  // The caller hangs up: the caller's master is closed.
  void HangUpCaller();

  // Reads output until the condition holds; false when the deadline passes first.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kDefaultWait);
  bool WaitForCallerText(std::string_view cp437Text, std::chrono::milliseconds timeout = kDefaultWait);
  bool WaitForLocalText(std::string_view cp437Text, std::chrono::milliseconds timeout = kDefaultWait);
  // Waits for the child to end (reading its output meanwhile); Exited false and Signal 0 when
  // it did not end in time.
  ExitStatus WaitForExit(std::chrono::milliseconds timeout = kDefaultWait);
  bool Running() const { return !reaped_; }

  EmulatedScreen& Caller() { return caller_; }
  EmulatedScreen& Local() { return local_; }
  // Every byte received so far from each side.
  const std::string& CallerBytes() const { return callerBytes_; }
  const std::string& LocalBytes() const { return localBytes_; }
  // The sysop's terminal mode as it is now (also after the child ended).
  termios LocalMode() const;
  // The sysop's terminal mode before the child started.
  const termios& LocalModeAtStart() const { return localModeAtStart_; }

 private:
  void OpenTerminals();
  void Start(const std::function<void()>& runChild);
  // One poll() round of at most timeoutMs: reads what arrived, reaps the child when it ended.
  void Pump(int timeoutMs);
  // Reads what is waiting; true when the other side has closed for good.
  bool ReadFrom(int fd, std::string& bytes, EmulatedScreen& screen, bool cp437);

  DoorOptions options_;
  pid_t pid_ = -1;
  int pidFd_ = -1;
  bool reaped_ = false;
  ExitStatus status_;
  int callerMaster_ = -1;
  int callerSlave_ = -1;  // held open so the caller's side never reads as hung up before the door opens it
  std::string callerSlavePath_;
  int localMaster_ = -1;
  bool localEnded_ = false;  // the sysop's side reads end of file: the child and its children closed it
  std::string localSlavePath_;
  termios localModeAtStart_{};
  EmulatedScreen caller_;
  EmulatedScreen local_;
  std::string callerBytes_;
  std::string localBytes_;
};

}  // namespace marlo::e2e
