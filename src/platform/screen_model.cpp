#include "platform/screen_model.h"

#include <algorithm>

#include "platform/cp437.h"

namespace marlo::platform {
namespace {

void FillCells(ScreenModel& m, int fromIndex, int toIndex, std::uint8_t attr) {
  for (int i = fromIndex; i < toIndex; ++i) m.Cells[i] = Cell{' ', attr};
}

// SGR colour numbers 0-7 (black, red, green, yellow, blue, magenta, cyan, white) as PC colours
// (black, blue, green, cyan, red, magenta, brown, light grey).
constexpr std::uint8_t kPcColourOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int CellIndex(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }

void RecordScroll(ScrollRecord& s, int top, int bottom) {
  if (s.Lines == 0) {
    s.Top = top;
    s.Bottom = bottom;
  } else if (s.Top != top || s.Bottom != bottom) {
    s.Mixed = true;
  }
  ++s.Lines;
}

void LineFeed(ScreenModel& m) {
  if (m.Row == m.Bottom)
    ModelScrollWindow(m, ModelAttr(m));
  else if (m.Row < kScreenRows)
    ++m.Row;
}

void Print(ScreenModel& m, std::uint8_t ch) {
  if (m.WrapPending) {
    m.Col = 1;
    m.WrapPending = false;
    LineFeed(m);
  }
  ModelCell(m, m.Row, m.Col) = Cell{ch, ModelAttr(m)};
  if (m.Col == kScreenCols)
    m.WrapPending = true;
  else
    ++m.Col;
}

void Execute(ScreenModel& m, std::uint8_t code) {
  switch (code) {
    case 0x07:
      ++m.Bells;
      break;
    case 0x08:
      m.WrapPending = false;
      if (m.Col > 1) --m.Col;
      break;
    case 0x09:  // a wrap pending at column 80 stays pending, as in libvterm and xterm
      m.Col = std::min(kScreenCols, (m.Col - 1) / 8 * 8 + 9);
      break;
    case 0x0A:
      LineFeed(m);
      break;
    case 0x0C:
      ModelFillRows(m, m.Top, m.Bottom, ModelAttr(m));
      ModelGoto(m, m.Top, 1);
      break;
    case 0x0D:
      m.Col = 1;
      m.WrapPending = false;
      break;
    default:  // the other C0 codes only reach here inside a sequence, where they do nothing
      break;
  }
}

void SaveCursor(ScreenModel& m) {
  m.SavedRow = m.Row;
  m.SavedCol = m.Col;
}

void RestoreCursor(ScreenModel& m) { ModelGoto(m, m.SavedRow, m.SavedCol); }

void EraseInDisplay(ScreenModel& m, int mode) {
  const int cursor = CellIndex(m.Row, m.Col);
  const std::uint8_t attr = ModelAttr(m);
  switch (mode) {
    case 0:
      FillCells(m, cursor, kScreenRows * kScreenCols, attr);
      break;
    case 1:
      FillCells(m, 0, cursor + 1, attr);
      break;
    case 2:
      FillCells(m, 0, kScreenRows * kScreenCols, attr);
      ModelGoto(m, 1, 1);
      break;
    default:
      break;
  }
}

void EraseInLine(ScreenModel& m, int mode) {
  const int start = CellIndex(m.Row, 1);
  const int cursor = CellIndex(m.Row, m.Col);
  const std::uint8_t attr = ModelAttr(m);
  switch (mode) {
    case 0:
      FillCells(m, cursor, start + kScreenCols, attr);
      break;
    case 1:
      FillCells(m, start, cursor + 1, attr);
      break;
    case 2:
      FillCells(m, start, start + kScreenCols, attr);
      break;
    default:
      break;
  }
}

void SelectGraphicRendition(ScreenModel& m, const AnsiParser& p) {
  const int count = std::max(p.ParamCount, 1);  // ESC[m is ESC[0m
  for (int i = 0; i < count; ++i) {
    const int n = p.Params[i];
    if (n >= 30 && n <= 37) {
      m.Fg = kPcColourOfAnsi[n - 30];
    } else if (n >= 40 && n <= 47) {
      m.Bg = kPcColourOfAnsi[n - 40];
    } else if (n == 38 || n == 48) {
      // 256-colour and RGB colours have no PC colour; skip their arguments so that a "5"
      // among them is not read as blink.
      const int kind = i + 1 < count ? p.Params[i + 1] : 0;
      i += kind == 5 ? 2 : kind == 2 ? 4 : 1;
    } else {
      switch (n) {
        case 0:
          m.Fg = 7;
          m.Bg = 0;
          m.Bright = m.Blink = m.Reverse = false;
          break;
        case 1:
          m.Bright = true;
          break;
        case 5:
        case 6:
          m.Blink = true;
          break;
        case 7:
          m.Reverse = true;
          break;
        case 22:
          m.Bright = false;
          break;
        case 25:
          m.Blink = false;
          break;
        case 27:
          m.Reverse = false;
          break;
        case 39:
          m.Fg = 7;
          break;
        case 49:
          m.Bg = 0;
          break;
        default:
          break;
      }
    }
  }
}

void CsiDispatch(ScreenModel& m, const AnsiParser& p, std::uint8_t final) {
  if (p.Intermediate != 0) return;
  if (p.Private != 0) {
    if (p.Private == '?' && (final == 'h' || final == 'l'))
      for (int i = 0; i < p.ParamCount; ++i)
        if (p.Params[i] == 25) m.CursorVisible = final == 'h';
    return;
  }
  const int n = AnsiParam(p, 0, 1);
  const bool insideWindow = m.Row >= m.Top && m.Row <= m.Bottom;
  switch (final) {
    case 'H':
    case 'f':
      ModelGoto(m, AnsiParam(p, 0, 1), AnsiParam(p, 1, 1));
      break;
    case 'A':
      ModelGoto(m, std::max(insideWindow ? m.Top : 1, m.Row - n), m.Col);
      break;
    case 'B':
      ModelGoto(m, std::min(insideWindow ? m.Bottom : kScreenRows, m.Row + n), m.Col);
      break;
    case 'C':
      ModelGoto(m, m.Row, m.Col + n);
      break;
    case 'D':
      ModelGoto(m, m.Row, m.Col - n);
      break;
    case 'J':
      EraseInDisplay(m, AnsiParam(p, 0, 0));
      break;
    case 'K':
      EraseInLine(m, AnsiParam(p, 0, 0));
      break;
    case 'm':
      SelectGraphicRendition(m, p);
      break;
    case 's':
      SaveCursor(m);
      break;
    case 'u':
      RestoreCursor(m);
      break;
    default:
      break;
  }
}

void EscDispatch(ScreenModel& m, const AnsiParser& p, std::uint8_t final) {
  if (p.Intermediate != 0) return;
  if (final == '7') SaveCursor(m);
  if (final == '8') RestoreCursor(m);
}

}  // namespace

std::uint8_t ModelAttr(const ScreenModel& m) {
  int fg = m.Reverse ? m.Bg : m.Fg;
  const int bg = m.Reverse ? m.Fg : m.Bg;
  if (m.Bright) fg |= 8;
  return static_cast<std::uint8_t>(fg | (bg << 4) | (m.Blink ? 0x80 : 0));
}

void ModelSetAttr(ScreenModel& m, std::uint8_t attr) {
  m.Fg = attr & 7;
  m.Bright = (attr & 8) != 0;
  m.Bg = (attr >> 4) & 7;
  m.Blink = (attr & 0x80) != 0;
  m.Reverse = false;
}

Cell& ModelCell(ScreenModel& m, int row, int col) { return m.Cells[CellIndex(row, col)]; }
const Cell& ModelCell(const ScreenModel& m, int row, int col) {
  return m.Cells[CellIndex(row, col)];
}

void ModelApply(ScreenModel& m, const AnsiParser& parser, AnsiAction action) {
  switch (action.Kind) {
    case AnsiActionKind::None:
      break;
    case AnsiActionKind::Print:
      Print(m, action.Byte);
      break;
    case AnsiActionKind::Execute:
      Execute(m, action.Byte);
      break;
    case AnsiActionKind::CsiDispatch:
      CsiDispatch(m, parser, action.Byte);
      break;
    case AnsiActionKind::EscDispatch:
      EscDispatch(m, parser, action.Byte);
      break;
  }
}

void ModelWrite(ScreenModel& m, AnsiParser& parser, std::string_view bytes) {
  for (char c : bytes) ModelApply(m, parser, AnsiStep(parser, static_cast<std::uint8_t>(c)));
}

void ModelGoto(ScreenModel& m, int row, int col) {
  m.Row = std::clamp(row, 1, kScreenRows);
  m.Col = std::clamp(col, 1, kScreenCols);
  m.WrapPending = false;
}

void ModelSetWindow(ScreenModel& m, int top, int bottom) {
  top = std::clamp(top, 1, kScreenRows);
  bottom = std::clamp(bottom, 1, kScreenRows);
  if (top > bottom) return;
  m.Top = top;
  m.Bottom = bottom;
}

void ModelFillRows(ScreenModel& m, int top, int bottom, std::uint8_t attr) {
  FillCells(m, CellIndex(top, 1), CellIndex(bottom, 1) + kScreenCols, attr);
}

void ModelScrollWindow(ScreenModel& m, std::uint8_t attr) {
  auto first = m.Cells.begin() + CellIndex(m.Top, 1);
  auto end = m.Cells.begin() + CellIndex(m.Bottom, 1) + kScreenCols;
  std::copy(first + kScreenCols, end, first);
  ModelFillRows(m, m.Bottom, m.Bottom, attr);
  RecordScroll(m.Scrolled, m.Top, m.Bottom);
}

void ModelNewLine(ScreenModel& m) {
  m.Col = 1;
  m.WrapPending = false;
  LineFeed(m);
}

std::string ModelDump(const ScreenModel& m) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row < 10) out += ' ';
    out += std::to_string(row);
    out += '|';
    for (int col = 1; col <= kScreenCols; ++col)
      AppendUtf8(out, Cp437ToUnicode(ModelCell(m, row, col).Char));
    out += "|\n";
  }
  return out;
}

}  // namespace marlo::platform
