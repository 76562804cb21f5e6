// Draws the cell model on a UTF-8 terminal (xterm and its kin, the Linux console) by sending only
// what changed since the last drawing. It keeps what the terminal shows as far as it knows it;
// anything unknown (a row after a scroll, the whole screen after a resume) is drawn in full.
// Colours are explicit in every drawing (bright foregrounds as SGR 90-97), so the terminal's
// own default colours never show through. A terminal of 25 rows or more shows the screen from
// its first row; one of 24 rows shows it from row 2, so the text area scrolls up one row under
// the whole status line; anything smaller, or narrower than 80 columns, is too small to draw on.
#pragma once

#include <array>
#include <string>

#include "platform/screen_model.h"

namespace marlo::platform {

// How the screen fits a terminal of rows x cols (0: a size the terminal does not tell).
struct TerminalFit {
  bool TooSmall = false;
  int TopRow = 1;  // the screen's row on the terminal's first row
  friend bool operator==(const TerminalFit&, const TerminalFit&) = default;
};
TerminalFit FitOnTerminal(int rows, int cols);

// What the sysop's terminal says in place of the screen when it is too small for it: two short
// lines, the size it has and the size it needs.
std::string TooSmallNotice(int rows, int cols);

struct DrawnScreen {
  int TopRow = 1;  // TerminalFit::TopRow: rows above it are not drawn
  ScreenCells Cells{};
  std::array<bool, kScreenRows> RowKnown{};  // false: the row is drawn in full next time
  int Row = 0;                               // terminal cursor; 0 = unknown
  int Col = 0;
  int Attr = -1;           // the terminal's current colour as an attribute byte; -1 = unknown
  int CursorVisible = -1;  // -1 unknown, 0 hidden, 1 shown
  int RegionTop = 0;       // the terminal's scrolling region, in its own rows; 0 = unknown
  int RegionBottom = 0;
};

// Appends to out what brings the terminal from `drawn` to the model, and updates `drawn`:
// the model's pending bells and scroll, then changed cells, then the cursor. The caller clears
// the model's Bells and Scrolled afterwards.
void RenderScreen(DrawnScreen& drawn, const ScreenModel& model, std::string& out);

// The SGR sequence that selects an attribute byte's colours.
std::string AttrSgr(std::uint8_t attr);

}  // namespace marlo::platform
