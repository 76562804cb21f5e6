// Runs the door (or a test's own function in a child process) the way a BBS does. By default the
// caller's line is a pseudo-terminal whose slave path the door gets in MARLO_LINE, and the door's
// standard input, output and error are a second pseudo-terminal, the sysop's terminal; the other
// ways BBSes hand a door its caller are in CallerLink. The harness holds the caller's end and the
// sysop's master and reads each into its own emulated screen. Waits sleep in poll() on them and
// the child, each with a deadline; nothing spins.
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

// How the caller reaches the door.
enum class CallerLink {
  // A pseudo-terminal named by MARLO_LINE (a BBS that lets the sysop name the line).
  NamedTerminal,
  // The same pseudo-terminal, but MARLO_LINE is not set: the door chooses from its drop file.
  UnnamedTerminal,
  // The caller's pseudo-terminal is the door's standard input, output and error, and its
  // controlling terminal (Synchronet's I/O method Standard, Mystic, ENiGMA, WWIV, sshd); MARLO_LINE
  // is not set and there is no sysop's terminal.
  StdioTerminal,
  // A stream socket the door inherits as descriptor InheritedFd (a BBS that hands the door the
  // caller's own telnet connection); the harness is the caller's telnet client and takes the
  // telnet commands out of what it reads.
  InheritedTelnetSocket,
  // The same socket, but its far end is a relay that speaks no telnet (Synchronet's socket I/O
  // on Linux): the BBS has negotiated with the caller, and it escapes every 0xFF the door writes
  // before the caller's telnet client reads it. Keys reach the door as typed.
  RelayedSocket,
  // The harness listens on 127.0.0.1 and the door connects to it (ENiGMA's socket mode); the
  // first connection is the caller. "{srvPort}" in the arguments and environment values becomes
  // the listening port; without a MARLO_LINE of its own the door gets tcp:127.0.0.1:{srvPort}.
  ConnectBack,
};

struct DoorOptions {
  std::vector<std::string> Args;                         // after the program name
  std::vector<std::pair<std::string, std::string>> Env;  // added to (or replacing in) the tests'
  std::string WorkDir;                                   // empty: the tests' own
  // Standard input, output and error on /dev/null instead of the sysop's pseudo-terminal.
  bool Headless = false;
  CallerLink Link = CallerLink::NamedTerminal;
  int InheritedFd = 5;  // InheritedTelnetSocket: the descriptor the door inherits
  // The caller's terminal reads UTF-8 (libvterm fed the bytes as they come) instead of code
  // page 437 (the bytes mapped to Unicode first).
  bool CallerUtf8 = false;
  // The caller's terminal answers the door's queries (a cursor-position request) as libvterm
  // does; otherwise it never answers.
  bool CallerAnswers = false;
  // The child meets file permission bits even when the tests run as root (see
  // support/file_permissions.h).
  bool ObeyFilePermissions = false;
  // The size of the sysop's terminal.
  int LocalRows = 25;
  int LocalCols = 80;
  // Standard error into this file (created or emptied) instead of beside standard output: a
  // BBS that keeps the door's error output apart, as Synchronet logs it.
  std::string StderrPath;
  // The system log the child reaches (syslog writes to /dev/log): when set, the child runs in a
  // mount namespace of its own in which this folder stands for /dev, so a datagram socket "log"
  // in it receives the child's messages. Where the machine gives the tests no mount namespace,
  // the child ends at once with kNoMountNamespace.
  std::string SystemLogFolder;
};

// The exit status of a child that could not be given the SystemLogFolder as its /dev.
inline constexpr int kNoMountNamespace = 122;

struct ExitStatus {
  bool Exited = false;  // by exit(); otherwise by a signal
  int Code = -1;
  int Signal = 0;
  long PeakMemoryKb = 0;  // the child's largest resident set, as the kernel counted it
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

  // ConnectBack: the port the harness listens on.
  int ListenPort() const { return listenPort_; }

  // Keys from the caller's terminal and from the sysop's keyboard.
  void TypeCaller(std::string_view bytes);
  void TypeLocal(std::string_view bytes);
  // The caller hangs up: the caller's end is closed.
  void HangUpCaller();
  // The sysop resizes their terminal's window: the door gets SIGWINCH.
  void ResizeLocal(int rows, int cols);

  // Reads output until the condition holds; false when the deadline passes first.
  bool WaitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = kDefaultWait);
  bool WaitForCallerText(std::string_view cp437Text,
                         std::chrono::milliseconds timeout = kDefaultWait);
  bool WaitForLocalText(std::string_view cp437Text,
                        std::chrono::milliseconds timeout = kDefaultWait);
  // Waits for the child to end (reading its output meanwhile); Exited false and Signal 0 when
  // it did not end in time.
  ExitStatus WaitForExit(std::chrono::milliseconds timeout = kDefaultWait);
  bool Running() const { return !reaped_; }

  EmulatedScreen& Caller() { return caller_; }
  EmulatedScreen& Local() { return local_; }
  // Every byte received so far from each side (the caller's as their terminal gets them).
  const std::string& CallerBytes() const { return callerBytes_; }
  // The bytes as the door wrote them on the caller's line, telnet commands included.
  const std::string& CallerLineBytes() const { return callerLineBytes_; }
  const std::string& LocalBytes() const { return localBytes_; }
  // The sysop's terminal mode as it is now (also after the child ended).
  termios LocalMode() const;
  // The sysop's terminal mode before the child started.
  const termios& LocalModeAtStart() const { return localModeAtStart_; }

 private:
  void OpenTerminals();
  void OpenCallerLink();
  void Start(const std::function<void()>& runChild);
  // ConnectBack: takes the door's connection when it has come.
  void AcceptCaller();
  // The caller's terminal's own bytes: its answers to the door's queries.
  void SendCallerAnswers();
  // One poll() round of at most timeoutMs: reads what arrived, reaps the child when it ended.
  void Pump(int timeoutMs);
  // Reads what is waiting; true when the other side has closed for good.
  bool ReadFrom(int fd, std::string& bytes, EmulatedScreen& screen, bool cp437);
  // The caller's side: telnet commands taken out on a telnet socket.
  void ReadCaller();

  DoorOptions options_;
  pid_t pid_ = -1;
  int pidFd_ = -1;
  bool reaped_ = false;
  ExitStatus status_;
  int callerMaster_ = -1;  // the caller's end: a pseudo-terminal master or a socket
  int callerSlave_ =
      -1;  // held open so the caller's side never reads as hung up before the door opens it
  int doorSocket_ = -1;  // InheritedTelnetSocket: the door's end, until the child has it
  int listener_ = -1;    // ConnectBack
  int listenPort_ = 0;
  bool callerEnded_ = false;
  std::string telnetPending_;  // an incomplete telnet command at the end of the last read
  std::string callerSlavePath_;
  int localMaster_ = -1;
  bool localEnded_ =
      false;  // the sysop's side reads end of file: the child and its children closed it
  std::string localSlavePath_;
  termios localModeAtStart_{};
  EmulatedScreen caller_;
  EmulatedScreen local_;
  std::string callerBytes_;
  std::string callerLineBytes_;
  std::string localBytes_;
};

}  // namespace marlo::e2e
