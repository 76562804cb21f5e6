// The caller's terminal, as libvterm holds it, as a screen that tests read: compared with
// expected rows of text and colour letters, or read as text (support/screen_rows.h).
#pragma once

#include "e2e/harness/vterm_screen.h"
#include "support/screen_rows.h"

namespace marlo::e2e {

// The screen's cells in the terms of the screen comparison, for TextAt(CellsOf(screen), ...).
inline test::CellReader CellsOf(const EmulatedScreen& screen) {
  return [&screen](int row, int col) {
    const ScreenCell cell = screen.CellAt(row, col);
    return test::SeenCell{cell.Char, cell.Fg, cell.Bg, cell.Blink};
  };
}

inline ::testing::AssertionResult Shows(const EmulatedScreen& screen,
                                        const test::ScreenRows& expected) {
  return test::ScreenShows(CellsOf(screen), screen.Rows(), screen.Cols(), expected);
}

}  // namespace marlo::e2e
