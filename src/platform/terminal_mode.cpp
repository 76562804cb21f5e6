#include "platform/terminal_mode.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <termios.h>
#include <unistd.h>

namespace marlo::platform {
namespace {

// Plain statics: the signal handler reads them.
termios gSavedMode;
int gInFd = -1;
int gOutFd = -1;
volatile std::sig_atomic_t gRaw = 0;
volatile std::sig_atomic_t gLeaveRow = 24;

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction gPreviousAction[sizeof kFatalSignals / sizeof kFatalSignals[0]];
bool gHandlersInstalled = false;

// Scrolling region off, colours reset, cursor shown. Leaving, the status rows are cleared and
// the cursor put on their first row, so the last text area (an error report, say) stays
// readable; for a shell the screen is cleared.
constexpr char kResetSequence[] = "\x1B[r\x1B[0m\x1B[?25h";
constexpr char kShellSequence[] = "\x1B[H\x1B[2J";

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Restores the terminal, then lets the signal do what it would have done: the previous handler
// (a sanitizer's, say) or the default action, once this handler returns and unblocks it.
void OnFatalSignal(int sig) {
  const int savedErrno = errno;
  TerminalRestore();
  for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
    if (kFatalSignals[i] == sig) sigaction(sig, &gPreviousAction[i], nullptr);
  raise(sig);
  errno = savedErrno;
}

void InstallHandlers() {
  if (gHandlersInstalled) return;
  gHandlersInstalled = true;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
    sigaction(kFatalSignals[i], &action, &gPreviousAction[i]);
}

}  // namespace

bool TerminalEnterRaw(int inFd, int outFd) {
  termios mode;
  if (tcgetattr(inFd, &mode) != 0) return false;
  if (!gRaw) gSavedMode = mode;
  gInFd = inFd;
  gOutFd = outFd;
  cfmakeraw(&mode);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  InstallHandlers();
  gRaw = 1;
  while (tcsetattr(inFd, TCSANOW, &mode) != 0) {
    if (errno != EINTR) {
      gRaw = 0;
      return false;
    }
  }
  return true;
}

void TerminalRestore(bool forShell) {
  if (!gRaw) return;
  gRaw = 0;
  WriteAll(gOutFd, kResetSequence, sizeof kResetSequence - 1);
  if (forShell) {
    WriteAll(gOutFd, kShellSequence, sizeof kShellSequence - 1);
  } else {
    // ESC [ row ; 1 H ESC [ J, the row written without the library: a signal handler runs this.
    char leave[16] = "\x1B[";
    std::size_t n = 2;
    const int row = gLeaveRow;
    if (row >= 10) leave[n++] = static_cast<char>('0' + row / 10 % 10);
    leave[n++] = static_cast<char>('0' + row % 10);
    constexpr char kTail[] = ";1H\x1B[J";
    std::memcpy(leave + n, kTail, sizeof kTail - 1);
    WriteAll(gOutFd, leave, n + sizeof kTail - 1);
  }
  while (tcsetattr(gInFd, TCSANOW, &gSavedMode) != 0 && errno == EINTR) {
  }
}

bool TerminalIsRaw() { return gRaw != 0; }

void TerminalSetLeaveRow(int row) { gLeaveRow = row < 1 ? 1 : row > 99 ? 99 : row; }

}  // namespace marlo::platform
