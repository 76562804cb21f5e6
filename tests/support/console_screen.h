// The local console's cell model as a screen that tests read (support/screen_rows.h).
#pragma once

#include "platform/console.h"
#include "support/screen_rows.h"

namespace marlo::test {

// A cell of the console model in the terms of the screen comparison; a CellReader, so that
// TextAt(LocalConsole, row, col, length) reads the console's text.
inline SeenCell LocalConsole(int row, int col) {
  const platform::Cell cell = platform::ConsoleCellAt(row, col);
  return {cell.Char, cell.Attr & 0x0F, (cell.Attr >> 4) & 0x07, (cell.Attr & 0x80) != 0};
}

// Whether the console model shows the expected rows.
inline ::testing::AssertionResult ConsoleShows(const ScreenRows& expected) {
  return ScreenShows(LocalConsole, platform::kScreenRows, platform::kScreenCols, expected);
}

}  // namespace marlo::test
