// Screens in tests as pictures: a block of rows expected on a screen, written as the text the
// rows show, with an optional line of colour letters under each, compared with the local
// console's cell model or with the caller's terminal as libvterm holds it. A difference prints
// the expected block and the screen's, with a mark under each cell that differs. Where a test
// reads a value off a screen instead (a count, a hand to compare later), TextAt reads it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace marlo::test {

// A cell as a test sees it on either screen: the character as its code page 437 code (-1 for
// one the PC set does not have), the PC colours (foreground 0-15, background 0-7) and blink.
struct SeenCell {
  int Char = ' ';
  int Fg = 7;
  int Bg = 0;
  bool Blink = false;
};

struct CellColour {
  int Fg = 7;
  int Bg = 0;
  bool Blink = false;
  friend bool operator==(const CellColour&, const CellColour&) = default;
};

// What each colour letter of the expected rows stands for; the test names its own letters.
using ColourLegend = std::map<char, CellColour>;

// Rows expected from (Top, Left): Text[i] is screen row Top + i, written in UTF-8 with the PC's
// own glyphs as themselves ("░", "♥", "▄"), and compared for its own length in cells. Colours,
// when given, holds one line per row with a letter of the legend per cell; a space leaves that
// cell's colour unchecked, and a line may stop before its row does.
struct ScreenRows {
  int Top = 1;
  int Left = 1;
  std::vector<std::string> Text;
  std::vector<std::string> Colours = {};
  ColourLegend Legend = {};
};

// The cell at (row, col), 1-based.
using CellReader = std::function<SeenCell(int row, int col)>;

// Whether the screen of rows x cols read through cellAt shows the expected block.
::testing::AssertionResult ScreenShows(const CellReader& cellAt, int rows, int cols,
                                       const ScreenRows& expected);

// The characters of `length` cells from (row, col), as code page 437 bytes; a character the PC
// set does not have reads as '?'.
std::string TextAt(const CellReader& cellAt, int row, int col, int length);

}  // namespace marlo::test
