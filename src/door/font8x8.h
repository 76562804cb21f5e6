// The PC's 8 x 8 text font for character codes 0 to 127, as block letters are drawn from it.
#pragma once

#include <array>
#include <cstdint>

namespace marlo::door {

// Eight rows, top first; in each row the most significant bit is the leftmost pixel.
using Glyph8x8 = std::array<std::uint8_t, 8>;

// The shape of a character. Codes outside 0..127 have no shape in the font and draw nothing.
const Glyph8x8& FontGlyph(unsigned char code);

}  // namespace marlo::door
