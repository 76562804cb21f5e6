// Card boxes on the table: 9 columns by 7 rows; a box at row R, column K covers rows R to R + 6
// and columns K to K + 8, its inside rows R + 1 to R + 5 and columns K + 1 to K + 7.
#pragma once

#include "game/card.h"

namespace marlo::game {

inline constexpr int kCardWidth = 9;
inline constexpr int kCardHeight = 7;

// The look of every card back on the table: a light grey frame around a blue inside filled with
// the light shade character (code 176).
inline constexpr int kBackInside = 1;
inline constexpr int kBackFrame = 7;
inline constexpr int kBackFill = 176;

// A card back: half-block edges (220 above, 223 below) in the frame colour on black, and five
// rows of a full block (219), seven fill characters and a full block, in the frame colour on the
// inside background.
void DrawCardBack(int row, int col, int insideBg, int frameColour, int fillChar);

// The face of a card inside its box, on light grey: the rank near the top left, the suit symbol
// (the character whose code is the suit digit) near the bottom right, in the suit's colour.
void DrawCardFace(int row, int col, Card card);

}  // namespace marlo::game
