// The local screen as cells: 80 x 25 of a code page 437 character and an attribute byte, with a
// cursor, the current colour and a scrolling window, changed by the actions of the ANSI parser.
// Pure state and functions, so the console, its tests and benchmarks share one interpreter.
//
// Terminal behaviour it follows (ANSI-BBS as the callers' terminals do it, VT where they agree):
//  - Writing into column 80 leaves the cursor there with a wrap pending; the next character
//    wraps. So a text that ends in column 80 of the last row does not scroll the screen.
//  - LF moves down one row (it does not return the carriage); on the window's last row the
//    window scrolls up. Below the window the cursor moves down to row 25 without scrolling.
//  - Cursor positioning (H, f) reaches the whole screen; the moves A and B stop at the window's
//    edge when the cursor is inside it.
//  - ESC[2J clears all 25 rows and homes the cursor (ANSI.SYS; BBS screen files rely on it).
//    Erased cells, and rows that scroll in, take the whole current colour (ANSI.SYS, libvterm).
//  - FF clears the window and homes the cursor to its top left (the door sends FF to terminals
//    without ANSI to clear them).
//  - ESC[s/ESC[u and ESC 7/ESC 8 save and restore the cursor position only (ANSI.SYS).
//  - SGR 1 makes the foreground bright, 5 blinks, 7 swaps the colours (the brightness stays
//    with the foreground), 22/25/27 undo them, 30-37/40-47 set the colours, 39/49 the defaults.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ansi_parser.h"
#include "platform/console.h"

namespace marlo::platform {

inline constexpr std::uint8_t kDefaultAttr = 0x07;

// A scroll of rows Top..Bottom by Lines rows up, recorded for a renderer that can repeat it on
// a terminal instead of redrawing the rows. Mixed is set when scrolls of different windows were
// made since the record was last taken.
struct ScrollRecord {
  int Top = 0;
  int Bottom = 0;
  int Lines = 0;
  bool Mixed = false;
};

struct ScreenModel {
  ScreenCells Cells{};
  int Row = 1;  // cursor, 1-based
  int Col = 1;
  bool WrapPending = false;
  int SavedRow = 1;
  int SavedCol = 1;
  int Top = 1;  // scrolling window
  int Bottom = 23;
  // The current colour as SGR state.
  std::uint8_t Fg = 7;  // 0..7
  std::uint8_t Bg = 0;  // 0..7
  bool Bright = false;
  bool Blink = false;
  bool Reverse = false;
  bool CursorVisible = true;
  int Bells = 0;  // BEL received and not yet sounded
  ScrollRecord Scrolled;
};

// The attribute byte that printed characters get.
std::uint8_t ModelAttr(const ScreenModel& m);
// Sets the current colour from an attribute byte (reverse off).
void ModelSetAttr(ScreenModel& m, std::uint8_t attr);

Cell& ModelCell(ScreenModel& m, int row, int col);
const Cell& ModelCell(const ScreenModel& m, int row, int col);

// Applies one parser action; the parser holds the parameters of a dispatched sequence.
void ModelApply(ScreenModel& m, const AnsiParser& parser, AnsiAction action);

// Feeds bytes through the parser into the model.
void ModelWrite(ScreenModel& m, AnsiParser& parser, std::string_view bytes);

// Cursor to (row, col), clamped to the screen.
void ModelGoto(ScreenModel& m, int row, int col);
// Sets the scrolling window (rows clamped to the screen; an empty window is ignored).
void ModelSetWindow(ScreenModel& m, int top, int bottom);
// Fills rows top..bottom with blanks in attr.
void ModelFillRows(ScreenModel& m, int top, int bottom, std::uint8_t attr);
// Scrolls the window up one row; the new bottom row is blank in attr.
void ModelScrollWindow(ScreenModel& m, std::uint8_t attr);
// Cursor to the start of the next row, scrolling at the window's bottom.
void ModelNewLine(ScreenModel& m);
// The screen as 25 numbered rows of UTF-8 text, for test failure messages.
std::string ModelDump(const ScreenModel& m);

}  // namespace marlo::platform
