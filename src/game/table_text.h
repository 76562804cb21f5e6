// The texts of the card table that depend on the game's numbers, kept apart from the drawing so
// their exact form can be checked without a screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marlo::game {

// The number as digits without a sign (a negative number loses its minus), preceded by spaces up
// to `width`. A number wider than the field is written whole rather than cut, so a score is never
// shown wrong; it then runs past the field to the right.
std::string RightAlign(double number, int width);

// The menu of the player's turn, one text per row from row 10, with colour codes. The last row
// is the message centre's entry, present only when the message centre is on.
std::vector<std::string> MenuLines(bool messageCentreOn, int waitingCount);

// Row 20 of the result area after a won or lost game: the points without a sign.
std::string PointsLine(double gamePoints);

// The title on row 2: the game's name and the last three characters of the version.
std::string TableTitle(std::string_view doorVersion);

}  // namespace marlo::game
