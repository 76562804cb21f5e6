#include "support/screen_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/cp437.h"

namespace marlo::test {
namespace {

// The code page 437 codes of a UTF-8 text, or nothing when it holds a character that the PC
// set does not have (or is not UTF-8).
std::optional<std::vector<int>> Cp437Codes(const std::string& utf8) {
  std::vector<int> codes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t ch = lead;
    if (lead >= 0xF0) {
      extra = 3;
      ch = lead & 0x07u;
    } else if (lead >= 0xE0) {
      extra = 2;
      ch = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      extra = 1;
      ch = lead & 0x1Fu;
    } else if (lead >= 0x80) {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(extra) >= utf8.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0u) != 0x80u) return std::nullopt;
      ch = (ch << 6) | (next & 0x3Fu);
    }
    i += static_cast<std::size_t>(extra) + 1;
    const int code = ch < 0x80 ? static_cast<int>(ch) : platform::UnicodeToCp437(ch);
    if (code < 0) return std::nullopt;
    codes.push_back(code);
  }
  return codes;
}

std::string Shown(int code) {
  if (code < 0 || code > 255) return "?";
  std::string out;
  platform::AppendUtf8(out, platform::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
  return out;
}

char LetterOf(const ColourLegend& legend, const SeenCell& cell) {
  const CellColour colour{cell.Fg, cell.Bg, cell.Blink};
  for (const auto& [letter, known] : legend) {
    if (known == colour) return letter;
  }
  return '?';
}

std::string Describe(const CellColour& c) {
  std::ostringstream out;
  out << "fg " << c.Fg << " bg " << c.Bg << (c.Blink ? " blinking" : "");
  return out.str();
}

}  // namespace

::testing::AssertionResult ScreenShows(const CellReader& cellAt, int rows, int cols,
                                       const ScreenRows& expected) {
  const bool withColours = !expected.Colours.empty();
  if (withColours && expected.Colours.size() != expected.Text.size())
    return ::testing::AssertionFailure() << "a line of colour letters for each row, or none";

  std::vector<std::vector<int>> want;
  std::size_t width = 0;
  for (const std::string& text : expected.Text) {
    std::optional<std::vector<int>> codes = Cp437Codes(text);
    if (!codes) return ::testing::AssertionFailure() << "not code page 437 text: \"" << text << '"';
    width = std::max(width, codes->size());
    want.push_back(*codes);
  }
  const int lastRow = expected.Top + static_cast<int>(want.size()) - 1;
  const int lastCol = expected.Left + static_cast<int>(width) - 1;
  if (expected.Top < 1 || expected.Left < 1 || lastRow > rows || lastCol > cols)
    return ::testing::AssertionFailure()
           << "rows " << expected.Top << "-" << lastRow << ", columns " << expected.Left << "-"
           << lastCol << " are not all on a " << rows << " x " << cols << " screen";

  std::ostringstream wantPicture, seenPicture, unknown;
  bool same = true;
  for (std::size_t r = 0; r < want.size(); ++r) {
    const int row = expected.Top + static_cast<int>(r);
    const std::string letters = withColours ? expected.Colours[r] : std::string();
    std::string wantText, seenText, marks, seenLetters;
    for (std::size_t k = 0; k < want[r].size(); ++k) {
      const SeenCell cell = cellAt(row, expected.Left + static_cast<int>(k));
      bool cellSame = cell.Char == want[r][k];
      if (k < letters.size() && letters[k] != ' ') {
        const auto known = expected.Legend.find(letters[k]);
        if (known == expected.Legend.end())
          return ::testing::AssertionFailure()
                 << "colour letter '" << letters[k] << "' is not in the legend";
        if (!(known->second == CellColour{cell.Fg, cell.Bg, cell.Blink})) {
          cellSame = false;
        }
      }
      const char letter = LetterOf(expected.Legend, cell);
      if (letter == '?' && withColours && k < letters.size() && letters[k] != ' ')
        unknown << " (" << row << "," << expected.Left + static_cast<int>(k)
                << "): " << Describe({cell.Fg, cell.Bg, cell.Blink});
      wantText += Shown(want[r][k]);
      seenText += Shown(cell.Char);
      seenLetters += letter;
      marks += cellSame ? ' ' : '^';
      same = same && cellSame;
    }
    char number[8];
    std::snprintf(number, sizeof number, "%3d |", row);
    wantPicture << number << wantText << "|\n";
    seenPicture << number << seenText << "|\n";
    if (withColours) {
      wantPicture << "    |" << letters << "\n";
      seenPicture << "    |" << seenLetters << "\n";
    }
    seenPicture << "    |" << marks << "\n";
  }
  if (same) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the screen from row " << expected.Top << ", column " << expected.Left
          << " differs (^ under each cell that does)\nexpected:\n"
          << wantPicture.str() << "on the screen:\n"
          << seenPicture.str();
  if (!unknown.str().empty()) failure << "colours not in the legend:" << unknown.str() << "\n";
  return failure;
}

std::string TextAt(const CellReader& cellAt, int row, int col, int length) {
  std::string text;
  for (int k = 0; k < length; ++k) {
    const int code = cellAt(row, col + k).Char;
    text += code < 0 || code > 255 ? '?' : static_cast<char>(code);
  }
  return text;
}

}  // namespace marlo::test
