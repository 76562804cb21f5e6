#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/console_state.h"
#include "platform/signals.h"
#include "platform/terminal_mode.h"

namespace marlo::platform {
namespace {

constexpr int kTerminalIn = STDIN_FILENO;
constexpr int kTerminalOut = STDOUT_FILENO;

// Clears the whole terminal (it may be larger than 80 x 25), before the model is drawn in full.
constexpr char kClearSequence[] = "\x1B[0m\x1B[r\x1B[H\x1B[2J";

// SIGWINCH: the handler notes the resize and wakes a poll() on ConsoleWakeFd (a self-pipe); the
// console takes the terminal afresh at its next drawing or look for keys.
std::atomic<bool> gResized{false};
int gResizePipe[2] = {-1, -1};

extern "C" void OnResize(int) {
  const int saved = errno;
  if (!gResized.exchange(true)) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(gResizePipe[1], &byte, 1);
  }
  errno = saved;
}

void InstallResizeSignal() {
  if (gResizePipe[0] != -1 || pipe2(gResizePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // file work goes on; poll() returns, and the pipe wakes it
  sigaction(SIGWINCH, &action, nullptr);
}

// Forgets a noted resize: the terminal is being taken at its size now.
void ForgetResize() {
  if (!gResized.exchange(false)) return;
  char buffer[16];
  while (read(gResizePipe[0], buffer, sizeof buffer) > 0) {
  }
}

// Writes the whole buffer, waiting in poll() when the terminal is not ready. False when the
// terminal is gone, or stays full (stopped by the sysop's Ctrl-S) once a hang-up signal has come.
bool WriteToTerminal(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(kTerminalOut, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR && !HangupSignalled()) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !HangupSignalled()) {
      pollfd p[2] = {{kTerminalOut, POLLOUT, 0}, {HangupWakeFd(), POLLIN, 0}};
      poll(p, p[1].fd >= 0 ? 2 : 1, 1000);
    } else {
      return false;
    }
  }
  return true;
}

void TakeOverTerminal();

// Draws what changed, or the whole screen after a resize. A sysop terminal that went away (its
// window closed) leaves the console headless rather than failing the caller's visit.
void Refresh() {
  ConsoleState& c = Console();
  if (c.Drawn && !c.Suspended && gResized.load()) {
    TakeOverTerminal();
    return;
  }
  if (c.Drawn && !c.Suspended && !c.TooSmall) {
    c.Output.clear();
    RenderScreen(c.Shown, c.Model, c.Output);
    if (!c.Output.empty() && !WriteToTerminal(c.Output)) {
      c.Drawn = false;
      c.HasKeyboard = false;
    }
  }
  c.Model.Bells = 0;
  c.Model.Scrolled = ScrollRecord{};
}

// Clears the terminal and draws the whole screen on it as it fits the terminal's size now, or
// says that the terminal is too small.
void TakeOverTerminal() {
  ConsoleState& c = Console();
  ForgetResize();
  winsize size{};
  if (ioctl(kTerminalOut, TIOCGWINSZ, &size) != 0) size = winsize{};
  const TerminalFit fit = FitOnTerminal(size.ws_row, size.ws_col);
  c.Shown = DrawnScreen{};
  c.Shown.TopRow = fit.TopRow;
  c.TooSmall = fit.TooSmall;
  std::string start = kClearSequence;
  if (fit.TooSmall) {
    start += TooSmallNotice(size.ws_row, size.ws_col);
    TerminalSetLeaveRow(size.ws_row);
  } else {
    TerminalSetLeaveRow(kTextRows + 2 - fit.TopRow);
  }
  c.Drawn = WriteToTerminal(start);
  Refresh();
}

void StopAtExit() { ConsoleStop(); }

bool InRange(int row, int col) {
  return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
}

}  // namespace

ConsoleState& Console() {
  // Never destroyed: the exit handler and late error reports use it during exit.
  static ConsoleState* state = new ConsoleState;
  return *state;
}

void ConsoleStart(const std::optional<LineSetting>& callerLine) {
  ConsoleState& c = Console();
  if (c.Started) return;
  c.Started = true;
  if (!isatty(kTerminalIn) || !isatty(kTerminalOut)) return;
  // The caller's line on this very terminal (stdio, or a descriptor or device path of it, as a
  // sysop trying the door might name it): its bytes are the caller's, never the sysop's keys.
  if (callerLine &&
      (callerLine->Kind == LineKind::Stdio || LineIsDescriptor(*callerLine, kTerminalIn) ||
       LineIsDescriptor(*callerLine, kTerminalOut)))
    return;
  if (!TerminalEnterRaw(kTerminalIn, kTerminalOut)) return;
  std::atexit(StopAtExit);
  c.HasKeyboard = true;
  InstallResizeSignal();
  TakeOverTerminal();
}

void FollowResize() {
  ConsoleState& c = Console();
  if (c.Drawn && !c.Suspended && gResized.load()) TakeOverTerminal();
}

void ConsoleStop() {
  ConsoleState& c = Console();
  if (c.Drawn && !c.Suspended) Refresh();
  c.Drawn = false;
  c.Suspended = false;
  c.HasKeyboard = false;
  TerminalRestore();
}

bool ConsoleIsDrawn() { return Console().Drawn; }

int ConsoleWakeFd() { return Console().Drawn ? gResizePipe[0] : -1; }

void ConsoleRepaint() {
  ConsoleState& c = Console();
  if (c.Drawn && !c.Suspended) TakeOverTerminal();
}

void ConsoleWrite(std::string_view bytes) {
  ConsoleState& c = Console();
  ModelWrite(c.Model, c.Parser, bytes);
  Refresh();
}

void ConsoleGotoXY(int row, int col) {
  ModelGoto(Console().Model, row, col);
  Refresh();
}

int ConsoleCursorRow() { return Console().Model.Row; }
int ConsoleCursorCol() { return Console().Model.Col; }

void ConsoleSetColour(int fg, int bg) {
  const int blink = (fg & 16) != 0 ? 0x80 : 0;
  ConsoleSetAttr(static_cast<std::uint8_t>((fg & 15) | ((bg & 7) << 4) | blink));
}

void ConsoleSetAttr(std::uint8_t attr) { ModelSetAttr(Console().Model, attr); }
std::uint8_t ConsoleAttr() { return ModelAttr(Console().Model); }

void ConsoleShowCursor(bool visible) {
  Console().Model.CursorVisible = visible;
  Refresh();
}

void ConsoleSetWindow(int top, int bottom) { ModelSetWindow(Console().Model, top, bottom); }

void ConsoleClearWindow() {
  ScreenModel& m = Console().Model;
  ModelFillRows(m, m.Top, m.Bottom, ModelAttr(m));
  ModelGoto(m, m.Top, 1);
  Refresh();
}

void ConsoleNewLine() {
  ModelNewLine(Console().Model);
  Refresh();
}

void ConsoleBeep() {
  ++Console().Model.Bells;
  Refresh();
}

Cell ConsoleCellAt(int row, int col) {
  return InRange(row, col) ? ModelCell(Console().Model, row, col) : Cell{};
}

void ConsolePutCell(int row, int col, Cell cell) {
  if (!InRange(row, col)) return;
  ModelCell(Console().Model, row, col) = cell;
  Refresh();
}

ScreenCells ConsoleSnapshot() { return Console().Model.Cells; }

std::string ConsoleDump() { return ModelDump(Console().Model); }

void ConsoleReset() {
  ConsoleState& c = Console();
  c.Model = ScreenModel{};
  c.Parser = AnsiParser{};
  c.PendingKeys.clear();
  Refresh();
}

void ConsoleSuspend() {
  ConsoleState& c = Console();
  if (!c.Drawn || c.Suspended) return;
  Refresh();
  TerminalRestore(/*forShell=*/true);
  c.Suspended = true;
}

void ConsoleResume() {
  ConsoleState& c = Console();
  if (!c.Suspended) return;
  c.Suspended = false;
  if (!TerminalEnterRaw(kTerminalIn, kTerminalOut)) {
    c.Drawn = false;
    c.HasKeyboard = false;
    return;
  }
  c.PendingKeys.clear();
  TakeOverTerminal();
}

}  // namespace marlo::platform
