#include "game/hand.h"

#include <algorithm>

namespace marlo::game {

void SortHand(Hand& hand) { std::sort(hand.begin(), hand.end()); }

bool HasThreePairs(const Hand& sortedHand) {
  return sortedHand[0].Rank == sortedHand[1].Rank && sortedHand[2].Rank == sortedHand[3].Rank &&
         sortedHand[4].Rank == sortedHand[5].Rank;
}

bool CheckHand(Hand& hand) {
  SortHand(hand);
  return HasThreePairs(hand);
}

int CountPoints(const Hand& computerHand, const Hand& playerHand) {
  int points = 0;
  for (const Card& card : computerHand) points += CardValue(card);
  for (const Card& card : playerHand) points += CardValue(card);
  return points;
}

}  // namespace marlo::game
