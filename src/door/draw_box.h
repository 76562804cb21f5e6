// Framed boxes drawn with the PC's line characters.
#pragma once

#include <array>
#include <string_view>

namespace marlo::door {

// Top left, top right, bottom left, bottom right, vertical, horizontal (code page 437) for a
// style: 1 single, 2 double, 3 double verticals, 4 double horizontals, any other a frame of
// blanks.
std::array<char, 6> BoxCharacters(int style);

// Draws a frame from (top, left) to (bottom, right) in borderFg on borderBg, on both sides.
// When either fill colour is not 0 the inside is filled with fillChar in fillFg on fillBg;
// otherwise the inside keeps what was there. A title and a shadow (shadowBg 0..7) are not
// drawn: the door asks for neither.
void DrawBox(int top, int left, int bottom, int right, int style, int borderFg, int borderBg,
             int fillFg, int fillBg, int fillChar, int shadowBg, std::string_view title,
             int titleFg, int titleBg);

}  // namespace marlo::door
