// Draws the cell model on a UTF-8 terminal (xterm and its kin, the Linux console) by sending only
// what changed since the last drawing. It keeps what the terminal shows as far as it knows it;
// anything unknown (a row after a scroll, the whole screen after a resume) is drawn in full.
// Colours are explicit in every drawing (bright foregrounds as SGR 90-97), so the terminal's
// own default colours never show through.
#pragma once

#include <array>
#include <string>

#include "platform/screen_model.h"

namespace marlo::platform {

struct DrawnScreen {
  ScreenCells Cells{};
  std::array<bool, kScreenRows> RowKnown{};  // false: the row is drawn in full next time
  int Row = 0;                               // terminal cursor; 0 = unknown
  int Col = 0;
  int Attr = -1;           // the terminal's current colour as an attribute byte; -1 = unknown
  int CursorVisible = -1;  // -1 unknown, 0 hidden, 1 shown
  int RegionTop = 0;       // the terminal's scrolling region; 0 = unknown
  int RegionBottom = 0;
};

// Appends to out what brings the terminal from `drawn` to the model, and updates `drawn`:
// the model's pending bells and scroll, then changed cells, then the cursor. The caller clears
// the model's Bells and Scrolled afterwards.
void RenderScreen(DrawnScreen& drawn, const ScreenModel& model, std::string& out);

// The SGR sequence that selects an attribute byte's colours.
std::string AttrSgr(std::uint8_t attr);

}  // namespace marlo::platform
