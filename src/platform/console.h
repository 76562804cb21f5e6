// The local console: the sysop's 80 x 25 screen. It is kept as a cell model (a character in
// code page 437 and an attribute byte per cell) fed by an ANSI interpreter, and drawn on the
// sysop's terminal in UTF-8 when the door has a terminal of its own; otherwise it is headless and
// only the model is kept. The drawing follows the terminal's size (see terminal_render.h) and
// its resizes; the model, and so what the caller sees, stays 80 x 25. Rows 1 to 23 are the scrolling text area; rows 24 and 25 belong to the
// status line and are written only while the whole screen is opened (ConsoleSetWindow(1, 25)).
//
// Attribute byte: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/line_setting.h"

namespace marlo::platform {

struct Cell {
  std::uint8_t Char = ' ';
  std::uint8_t Attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
// Rows 1 to kTextRows are the text area; the rows below it hold the status line.
inline constexpr int kTextRows = 23;
using ScreenCells = std::array<Cell, kScreenRows * kScreenCols>;  // row order, row 1 first

// Decides whether the console is drawn (standard input and output are a terminal and are not
// the caller's line) or headless, puts a drawn terminal in raw mode, and arranges for the
// terminal to be restored on every way out (normal exit, exceptions, fatal signals).
// callerLine: the caller's line as the door chose it (empty: none). When it is the door's
// standard input and output, or names that same terminal (a descriptor or a device path of it),
// there is no local terminal and no local keyboard: the caller's bytes are never read as the
// sysop's keys.
void ConsoleStart(const std::optional<LineSetting>& callerLine);
// Restores the sysop's terminal (idempotent; safe to call from any exit path).
void ConsoleStop();
bool ConsoleIsDrawn();
// A descriptor that becomes readable when the sysop's terminal is resized, for a wait in poll()
// beside ConsoleKeyboardFd: the console follows the new size at its next look for keys
// (ConsoleReadKey) or drawing. -1 when the console is not drawn.
int ConsoleWakeFd();
// Clears the sysop's terminal and draws the whole screen again (the game's R: a terminal
// garbled by something else is put right).
void ConsoleRepaint();

// Writes bytes at the console cursor through the ANSI interpreter.
void ConsoleWrite(std::string_view bytes);
// 1-based; clamped to the screen.
void ConsoleGotoXY(int row, int col);
int ConsoleCursorRow();
int ConsoleCursorCol();
// The current colour for following text: fg 0..15 (16..31: blinking fg-16), bg 0..7.
void ConsoleSetColour(int fg, int bg);
void ConsoleSetAttr(std::uint8_t attr);
std::uint8_t ConsoleAttr();
void ConsoleShowCursor(bool visible);
// The scrolling window: (1, 23) for the text area, (1, 25) while the status line is drawn.
void ConsoleSetWindow(int top, int bottom);
// Clears the window in the current colour and homes the cursor to its top left.
void ConsoleClearWindow();
// Cursor to column 1 of the next row; at the window's last row the window scrolls up one line.
void ConsoleNewLine();
void ConsoleBeep();

Cell ConsoleCellAt(int row, int col);
// Writes one cell directly, without moving the cursor (block letters, status line).
void ConsolePutCell(int row, int col, Cell cell);
ScreenCells ConsoleSnapshot();
// The screen as 25 numbered rows of UTF-8 text (test failure messages).
std::string ConsoleDump();
// Clears the model and its state, pending keys included (tests).
void ConsoleReset();

// The local keyboard. Keys come as the PC delivered them: one byte for an ordinary character,
// a zero byte and the scan code for an extended key (arrows, Home, F3-F10, Alt-N, Alt-X).
// -1 when there is no local keyboard; otherwise a descriptor to wait on with poll().
int ConsoleKeyboardFd();
// One key without waiting; "" when none is waiting.
std::string ConsoleReadKey();
void ConsoleFlushKeys();
// Milliseconds until ConsoleReadKey has something without new input: 0 when a key can be taken
// now, the time left before a half-received escape sequence is settled (a lone ESC becomes the
// Escape key), -1 when nothing is pending. A wait for keys polls ConsoleKeyboardFd with this as
// its time-out (when it is not -1).
int ConsoleKeyPendingMs();
// Bytes as if typed on the sysop's terminal, decoded like them (tests; works headless too).
void ConsoleFeedKeyboard(std::string_view bytes);

// Hands the sysop's terminal back in its normal mode (for the shell) and takes it again after,
// redrawing the screen from the model.
void ConsoleSuspend();
void ConsoleResume();

}  // namespace marlo::platform
