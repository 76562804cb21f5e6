#include "door/shell.h"

#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/output.h"
#include "door/sysop_break.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/signals.h"

namespace marlo::door {
namespace {

// How long a hung-up shell is given to end before it is killed: 20 steps of 50 ms.
constexpr int kShellHangupRounds = 20;
constexpr int kShellHangupStepMs = 50;

// Like system(3): the door ignores the keyboard's interrupt and quit signals while the shell
// runs, so a Ctrl-C typed in the shell does not end the visit.
class ShellSignals {
 public:
  ShellSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~ShellSignals() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  ShellSignals(const ShellSignals&) = delete;
  ShellSignals& operator=(const ShellSignals&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

[[noreturn]] void RunShellChild(const std::string& path) {
  // The shell gets the signals as a fresh program would, and none of the caller's line.
  signal(SIGINT, SIG_DFL);
  signal(SIGQUIT, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int fd : {bbs::ComInputFd(), bbs::ComWakeFd()}) {
    if (fd > STDERR_FILENO) close(fd);
  }
  execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// The BBS is taking the node down while the sysop's shell runs: the shell is hung up too, and
// killed when it will not go.
void EndShell(pid_t child) {
  kill(child, SIGHUP);
  kill(child, SIGCONT);
  int status = 0;
  for (int round = 0; round < kShellHangupRounds; ++round) {
    if (waitpid(child, &status, WNOHANG) != 0) return;
    poll(nullptr, 0, kShellHangupStepMs);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
}

// A job-control shell may leave its own process group in charge of the terminal; take the
// terminal back so the door is not stopped when it draws again.
void ReclaimTerminal() {
  if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) == getpgrp()) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void RunShell() {
  std::string path = SysopShellPath();
  ShellSignals signals;
  pid_t child = fork();
  if (child < 0) platform::RaiseSystemError(errno, "fork " + path);
  if (child == 0) RunShellChild(path);
  // The door waits for the sysop's shell, but not past a hang-up signal.
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    if (platform::HangupSignalled()) {
      EndShell(child);
      break;
    }
  }
  ReclaimTerminal();
}

void ClearWholeScreen() {
  platform::ConsoleSetWindow(1, platform::kScreenRows);
  platform::ConsoleClearWindow();
}

}  // namespace

std::string SysopShellPath() {
  if (const char* shell = std::getenv("SHELL"); shell != nullptr && *shell != '\0') return shell;
  if (const passwd* user = getpwuid(getuid());
      user != nullptr && user->pw_shell != nullptr && *user->pw_shell != '\0')
    return user->pw_shell;
  return "/bin/sh";
}

void SysopShell() {
  bbs::CallerState& c = bbs::Caller();
  const SysopBreak saved = BeginSysopBreak();

  NewLines(1);
  PutText("Sysop has exited to DOS ...", 12, {.NewLine = true});
  NewLines(1);

  ClearWholeScreen();
  // Without a terminal of its own the door has no sysop to hand one to.
  if (platform::ConsoleIsDrawn()) {
    platform::ConsoleSuspend();
    RunShell();
    platform::ConsoleResume();
  }
  ClearWholeScreen();
  platform::ConsoleSetWindow(1, platform::kTextRows);

  c.LastActivity = bbs::SecondOfDay();
  ClearScreen(0);
  NewLines(2);
  PutText("I'm back. Thanks for waiting!", 11, {.NewLine = true, .Centre = true});
  EndSysopBreak(saved);
}

}  // namespace marlo::door
