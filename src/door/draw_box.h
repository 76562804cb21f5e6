// Framed boxes drawn with the PC's line characters.
#pragma once

#include <array>
#include <string_view>

namespace marlo::door {

// Frame styles; any other number draws a frame of blanks.
inline constexpr int kFrameBlank = 0;
inline constexpr int kFrameSingle = 1;
inline constexpr int kFrameDouble = 2;
inline constexpr int kFrameDoubleSides = 3;  // double verticals, single horizontals
inline constexpr int kFrameDoubleTops = 4;   // double horizontals, single verticals

// The light shade character of code page 437, with which the door fills its boxes.
inline constexpr int kLightShade = 176;

// Top left, top right, bottom left, bottom right, vertical, horizontal (code page 437) for a
// style.
std::array<char, 6> BoxCharacters(int style);

// Draws a frame from (top, left) to (bottom, right) in borderFg on borderBg, on both sides.
// When either fill colour is not 0 the inside is filled with fillChar in fillFg on fillBg;
// otherwise the inside keeps what was there. A title and a shadow (shadowBg 0..7) are not
// drawn: the door asks for neither.
void DrawBox(int top, int left, int bottom, int right, int style, int borderFg, int borderBg,
             int fillFg, int fillBg, int fillChar, int shadowBg, std::string_view title,
             int titleFg, int titleBg);

// DrawBox's settings by name, without the title and shadow it does not draw:
//   DrawBox({.Top = 9, .Left = 16, .Bottom = 15, .Right = 64, .Style = kFrameDouble,
//            .BorderFg = 14, .BorderBg = 1, .FillFg = 1, .FillBg = 1, .FillChar = kLightShade});
struct BoxOptions {
  int Top = 1;
  int Left = 1;
  int Bottom = 1;
  int Right = 1;
  int Style = kFrameBlank;
  int BorderFg = 0;
  int BorderBg = 0;
  int FillFg = 0;  // fill colours both 0: the inside is not filled
  int FillBg = 0;
  int FillChar = ' ';
};
void DrawBox(const BoxOptions& box);

}  // namespace marlo::door
