#include "platform/signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "platform/error.h"

namespace marlo::platform {
namespace {

// Self-pipe: the handler writes one byte and nobody reads it, so the read end stays readable.
int g_pipe[2] = {-1, -1};
std::atomic<bool> g_signalled{false};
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
  // File work is not interrupted; poll() is never restarted, and the pipe wakes it anyway.
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

bool HangupSignalled() noexcept { return g_signalled.load(); }

int HangupWakeFd() noexcept { return g_pipe[0]; }

void ClearHangupSignal() {
  if (g_pipe[0] != -1) {
    char buffer[16];
    while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
  }
  g_signalled.store(false);
}

}  // namespace marlo::platform
