// The caller's terminal, as libvterm holds it, compared with expected rows of text and colour
// letters (support/screen_rows.h).
#pragma once

#include "e2e/harness/vterm_screen.h"
#include "support/screen_rows.h"

namespace marlo::e2e {

inline ::testing::AssertionResult Shows(const EmulatedScreen& screen,
                                        const test::ScreenRows& expected) {
  return test::ScreenShows(
      [&screen](int row, int col) {
        const ScreenCell cell = screen.CellAt(row, col);
        return test::SeenCell{cell.Char, cell.Fg, cell.Bg, cell.Blink};
      },
      screen.Rows(), screen.Cols(), expected);
}

}  // namespace marlo::e2e
