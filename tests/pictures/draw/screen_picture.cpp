#include "pictures/draw/screen_picture.h"

#include "platform/cp437.h"

namespace marlo::pictures {
namespace {

constexpr int kCellWidth = 9;

bool LineDrawing(int code) { return code >= 0xC0 && code <= 0xDF; }

}  // namespace

IndexedPicture DrawScreen(const CellSource& cells, int rows, int cols, const BitmapFont& font) {
  const int cellWidth = font.Width == 8 ? kCellWidth : font.Width;
  IndexedPicture picture{cols * cellWidth, rows * font.Height, {}};
  picture.Pixels.resize(static_cast<std::size_t>(picture.Width * picture.Height));
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) {
      const e2e::ScreenCell cell = cells(row, col);
      const char32_t ch =
          cell.Char < 0 ? U'?' : platform::Cp437ToUnicode(static_cast<std::uint8_t>(cell.Char));
      const int glyph = font.GlyphFor(ch);
      for (int y = 0; y < font.Height; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
          const int fontX = x < font.Width ? x : (LineDrawing(cell.Char) ? font.Width - 1 : -1);
          const bool ink = fontX >= 0 && font.Pixel(glyph, fontX, y);
          const std::size_t at = static_cast<std::size_t>(
              ((row - 1) * font.Height + y) * picture.Width + (col - 1) * cellWidth + x);
          picture.Pixels[at] = static_cast<std::uint8_t>(ink ? cell.Fg & 15 : cell.Bg & 7);
        }
      }
    }
  }
  return picture;
}

}  // namespace marlo::pictures
