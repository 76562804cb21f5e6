#include "platform/signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/error.h"

namespace marlo::platform {
namespace {

// Self-pipe: the handler writes one byte and nobody reads it, so the read end stays readable.
int g_pipe[2] = {-1, -1};
std::atomic<bool> g_signalled{false};
HangupAction g_action = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnHangupSignal(int) {
  const int saved = errno;
  if (!g_signalled.exchange(true)) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

void InstallHangupSignals() {
  if (g_pipe[0] != -1) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) RaiseSystemError(errno, "signal pipe");
  g_pipe[0] = fds[0];
  g_pipe[1] = fds[1];

  struct sigaction action {};
  action.sa_handler = OnHangupSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGHUP);
  sigaddset(&action.sa_mask, SIGTERM);
  // No SA_RESTART: a system call the door waits in ends with EINTR, and its loop looks at the
  // flag. Work on regular files does not wait, so nothing else sees EINTR.
  action.sa_flags = 0;
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

bool HangupSignalled() noexcept { return g_signalled.load(); }

int HangupWakeFd() noexcept { return g_pipe[0]; }

void SetHangupAction(HangupAction action) { g_action = action; }

void EndWaitOnHangup(const char* what) {
  if (!g_signalled.load()) return;
  if (const HangupAction action = g_action) {
    g_action = nullptr;
    action();
  }
  RaiseError(kPermissionDenied, std::string("hang-up signal while waiting: ") + what);
}

void ClearHangupSignal() {
  if (g_pipe[0] != -1) {
    char buffer[16];
    while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
  }
  g_signalled.store(false);
  g_action = nullptr;
}

}  // namespace marlo::platform
