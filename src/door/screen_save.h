// Saving the local screen and drawing it again on both sides, around a sysop chat or shell.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace marlo::door {

using ScreenBuffer = platform::ScreenCells;

// The 2000 cells of the local screen, in row order.
void SaveScreen(ScreenBuffer& buffer);

// Clears the screen and redraws rows 1 to 23 of the buffer on the local screen and the
// caller's terminal. Rows 24 and 25 stay with the status line.
void RestoreScreen(const ScreenBuffer& buffer);

// One piece of the redrawing: a text in one colour, and whether a line end follows it.
struct ScreenRun {
  std::string Text;
  int Fg = 0;
  int Bg = 0;
  int Blink = 0;
  int NewLine = 0;
  friend bool operator==(const ScreenRun&, const ScreenRun&) = default;
};

// The pieces RestoreScreen sends, in order: a run of characters in the previous colours ends
// where a cell changes colour, and that cell goes as a piece of its own; each row ends with
// the run left over and a line end (none after row 23).
std::vector<ScreenRun> ScreenRuns(const ScreenBuffer& buffer);

}  // namespace marlo::door
