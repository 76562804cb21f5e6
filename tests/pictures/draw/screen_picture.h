// A terminal screen drawn as a VGA text screen shows it: each cell a glyph of a code-page-437
// console font in its PC colours, nine pixels wide (the ninth column repeats the eighth for the
// line-drawing codes 0xC0 to 0xDF, so box lines join, and is background elsewhere).
#pragma once

#include <functional>

#include "e2e/harness/vterm_screen.h"
#include "pictures/draw/bitmap_font.h"
#include "pictures/draw/png_file.h"

namespace marlo::pictures {

// The cell at a row and column, both from 1.
using CellSource = std::function<e2e::ScreenCell(int row, int col)>;

// The picture of rows x cols cells, its pixels indices into platform::kPcColours. A blinking
// cell is drawn as it looks while shown.
IndexedPicture DrawScreen(const CellSource& cells, int rows, int cols, const BitmapFont& font);

}  // namespace marlo::pictures
