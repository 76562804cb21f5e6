#include "door/shell.h"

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

namespace marlo::door {
namespace {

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
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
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

bool SysopShellAllowed(const char* value) {
  return value != nullptr && std::string_view(value) == "1";
}

void SysopShellKey() {
  if (SysopShellAllowed(std::getenv("MARLO_SYSOP_SHELL"))) SysopShell();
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
