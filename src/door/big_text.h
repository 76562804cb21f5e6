// Block letters on the local screen, drawn from the PC's 8 x 8 text font.
#pragma once

#include <string_view>

namespace marlo::door {

// Draws text on the local screen only, eight rows high and eight columns per character, from
// (row, col). Every set pixel becomes a cell holding the first character of fillChar (the full
// block, code 219, when fillChar is empty) in attribute (foreground bits 0-3, background bits
// 4-6, blink bit 7); clear pixels and cells beyond the screen are left alone.
void BigText(std::string_view text, std::string_view fillChar, int row, int col, int attribute);

}  // namespace marlo::door
