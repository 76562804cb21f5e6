// A hand of six cards, the three-pair test and the points of a finished game.
#pragma once

#include <array>

#include "game/card.h"

namespace marlo::game {

using Hand = std::array<Card, kHandSize>;

// Ascending by card code. Equal ranks end up side by side, which the pair test and the computer
// player rely on.
void SortHand(Hand& hand);

// Three pairs in a sorted hand: cards 1 and 2, 3 and 4, 5 and 6 each of one rank. Four of a
// rank count as two pairs; three of a rank never complete a hand; suits play no part.
bool HasThreePairs(const Hand& sortedHand);

// Sorts the hand, then tests it.
bool CheckHand(Hand& hand);

// The sum of the values of all twelve cards, the winner's and the loser's: 36 to 160.
int CountPoints(const Hand& computerHand, const Hand& playerHand);

}  // namespace marlo::game
