// A run of one character, used to mark out the area a note is typed into.
#pragma once

namespace marlo::messages {

// Shows `count` copies of the character with code `code` (0 stands for 254, the small square)
// in `colour` from (row, col) on, letting them run on over the following rows; then a blank in
// colour 7 on the first cell, and leaves the output position there.
void DrawCharRow(int code, int count, int row, int col, int colour);

}  // namespace marlo::messages
