#include "door/draw_box.h"

#include <string>

#include "door/output.h"
#include "platform/console.h"

namespace marlo::door {

std::array<char, 6> BoxCharacters(int style) {
  switch (style) {
    case 1:
      return {'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'};
    case 2:
      return {'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'};
    case 3:
      return {'\xD6', '\xB7', '\xD3', '\xBD', '\xBA', '\xC4'};
    case 4:
      return {'\xD5', '\xB8', '\xD4', '\xBE', '\xB3', '\xCD'};
    default:
      return {' ', ' ', ' ', ' ', ' ', ' '};
  }
}

void DrawBox(int top, int left, int bottom, int right, int style, int borderFg, int borderBg,
             int fillFg, int fillBg, int fillChar, int /*shadowBg*/, std::string_view /*title*/,
             int /*titleFg*/, int /*titleBg*/) {
  const auto [topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal] =
      BoxCharacters(style);
  const std::size_t width = right - left > 1 ? static_cast<std::size_t>(right - left - 1) : 0;
  const bool fill = fillFg != 0 || fillBg != 0;
  const std::string edge(width, horizontal);
  const std::string side(1, vertical);

  PutText(topLeft + edge + topRight, borderFg, {.Background = borderBg, .Row = top, .Col = left});
  for (int row = top + 1; row < bottom; ++row) {
    PutText(side, borderFg, {.Background = borderBg, .Row = row, .Col = left});
    if (fill)
      PutText(std::string(width, static_cast<char>(fillChar)), fillFg, {.Background = fillBg});
    PutText(side, borderFg, {.Background = borderBg, .Row = row, .Col = right});
  }
  PutText(bottomLeft + edge + bottomRight, borderFg,
          {.Background = borderBg, .Row = bottom, .Col = left});
  if (fill) platform::ConsoleSetColour(fillFg, fillBg);
}

void DrawBox(const BoxOptions& box) {
  DrawBox(box.Top, box.Left, box.Bottom, box.Right, box.Style, box.BorderFg, box.BorderBg,
          box.FillFg, box.FillBg, box.FillChar, -1, "", 0, 0);
}

}  // namespace marlo::door
