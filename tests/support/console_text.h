// Reading the local console's cell model back as text, and comparing it with expected rows.
#pragma once

#include <string>

#include "platform/console.h"
#include "support/screen_rows.h"

namespace marlo::test {

// The characters of cells (row, from) to (row, to), as code page 437 bytes.
inline std::string ConsoleText(int row, int from, int to) {
  std::string text;
  for (int col = from; col <= to; ++col) {
    text += static_cast<char>(platform::ConsoleCellAt(row, col).Char);
  }
  return text;
}

// A cell of the console model in the terms of the screen comparison.
inline SeenCell ConsoleSeenCell(int row, int col) {
  const platform::Cell cell = platform::ConsoleCellAt(row, col);
  return {cell.Char, cell.Attr & 0x0F, (cell.Attr >> 4) & 0x07, (cell.Attr & 0x80) != 0};
}

// Whether the console model shows the expected rows (support/screen_rows.h).
inline ::testing::AssertionResult ConsoleShows(const ScreenRows& expected) {
  return ScreenShows(ConsoleSeenCell, platform::kScreenRows, platform::kScreenCols, expected);
}

}  // namespace marlo::test
