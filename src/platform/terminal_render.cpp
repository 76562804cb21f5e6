#include "platform/terminal_render.h"

#include <algorithm>

#include "platform/cp437.h"

namespace marlo::platform {
namespace {

// PC colours (black, blue, green, cyan, red, magenta, brown, light grey) as ANSI colour numbers.
constexpr int kAnsiOfPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The smallest terminal the screen is drawn on.
constexpr int kLeastRows = kScreenRows - 1;

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// Row and column are the screen's; row is TopRow or below.
void MoveCursor(DrawnScreen& d, std::string& out, int row, int col) {
  if (d.Row == row && d.Col == col) return;
  out += "\x1B[";
  AppendNumber(out, row - d.TopRow + 1);
  out += ';';
  AppendNumber(out, col);
  out += 'H';
  d.Row = row;
  d.Col = col;
}

void SetRegion(DrawnScreen& d, std::string& out, int top, int bottom) {
  if (d.RegionTop == top && d.RegionBottom == bottom) return;
  out += "\x1B[";
  AppendNumber(out, top);
  out += ';';
  AppendNumber(out, bottom);
  out += 'r';
  d.RegionTop = top;
  d.RegionBottom = bottom;
  d.Row = d.Col = 0;  // setting the region homes the cursor
}

// Repeats the model's scroll on the terminal, so the rows that moved need not be drawn again.
// The rows that scroll in are left unknown: terminals differ in the colour they fill them with.
// Rows above TopRow are not on the terminal: the scroll there starts at TopRow.
void Scroll(DrawnScreen& d, const ScrollRecord& s, std::string& out) {
  const int top = std::max(s.Top, d.TopRow);
  const int height = s.Bottom - top + 1;
  if (s.Mixed || s.Lines >= height) {
    for (int row = s.Mixed ? 1 : s.Top; row <= (s.Mixed ? kScreenRows : s.Bottom); ++row)
      d.RowKnown[row - 1] = false;
    return;
  }
  SetRegion(d, out, top - d.TopRow + 1, s.Bottom - d.TopRow + 1);
  MoveCursor(d, out, s.Bottom, 1);
  out.append(static_cast<std::size_t>(s.Lines), '\n');
  auto first = d.Cells.begin() + (top - 1) * kScreenCols;
  auto end = d.Cells.begin() + s.Bottom * kScreenCols;
  std::copy(first + s.Lines * kScreenCols, end, first);
  std::copy(d.RowKnown.begin() + top - 1 + s.Lines, d.RowKnown.begin() + s.Bottom,
            d.RowKnown.begin() + top - 1);
  for (int row = s.Bottom - s.Lines + 1; row <= s.Bottom; ++row) d.RowKnown[row - 1] = false;
}

}  // namespace

TerminalFit FitOnTerminal(int rows, int cols) {
  if (rows == 0 || cols == 0) return {};  // unknown: drawn as on an 80 x 25 terminal
  if (rows < kLeastRows || cols < kScreenCols) return {.TooSmall = true};
  return {.TopRow = rows >= kScreenRows ? 1 : 1 + kScreenRows - rows};
}

std::string TooSmallNotice(int rows, int cols) {
  return "MARLO POKER: this window is " + std::to_string(cols) + " x " + std::to_string(rows) +
         ".\r\nThe console needs " + std::to_string(kScreenCols) + " x " +
         std::to_string(kLeastRows) + " or more.";
}

std::string AttrSgr(std::uint8_t attr) {
  const int fg = attr & 15;
  const int bg = (attr >> 4) & 7;
  std::string out = "\x1B[0;";
  AppendNumber(out, (fg >= 8 ? 90 : 30) + kAnsiOfPcColour[fg & 7]);
  out += ';';
  AppendNumber(out, 40 + kAnsiOfPcColour[bg]);
  if (attr & 0x80) out += ";5";
  out += 'm';
  return out;
}

void RenderScreen(DrawnScreen& d, const ScreenModel& m, std::string& out) {
  if (m.Bells > 0) out += '\a';
  if (m.Scrolled.Lines > 0) Scroll(d, m.Scrolled, out);
  for (int row = d.TopRow; row <= kScreenRows; ++row) {
    const bool known = d.RowKnown[row - 1];
    for (int col = 1; col <= kScreenCols; ++col) {
      const int i = (row - 1) * kScreenCols + (col - 1);
      const Cell& want = m.Cells[i];
      if (known && d.Cells[i] == want) continue;
      MoveCursor(d, out, row, col);
      if (d.Attr != want.Attr) {
        out += AttrSgr(want.Attr);
        d.Attr = want.Attr;
      }
      AppendUtf8(out, Cp437ToUnicode(want.Char));
      d.Cells[i] = want;
      // After column 80 terminals differ (a wrap may be pending): position afresh.
      if (col == kScreenCols)
        d.Row = d.Col = 0;
      else
        ++d.Col;
    }
    d.RowKnown[row - 1] = true;
  }
  MoveCursor(d, out, std::max(m.Row, d.TopRow), m.Col);
  const int visible = m.CursorVisible ? 1 : 0;
  if (d.CursorVisible != visible) {
    out += visible ? "\x1B[?25h" : "\x1B[?25l";
    d.CursorVisible = visible;
  }
}

}  // namespace marlo::platform
