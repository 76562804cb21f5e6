#include "game/card.h"

namespace marlo::game {

std::string CardCode(Card card) { return std::string{card.Rank, ' ', card.Suit}; }

int CardValue(Card card) {
  switch (card.Rank) {
    case 'A':
      return 15;
    case 'K':
      return 13;
    case 'Q':
      return 12;
    case 'J':
      return 11;
    case 'T':
      return 10;
    default:
      return card.Rank >= '2' && card.Rank <= '9' ? card.Rank - '0' : 0;
  }
}

int SuitColour(Card card) { return card.Suit == '3' || card.Suit == '4' ? 4 : 0; }

Pack LoadPack() {
  static constexpr char kRanks[] = "A23456789TJQK";
  static constexpr char kSuits[] = "6543";
  Pack pack;
  int position = 0;
  for (int s = 0; s < 4; ++s) {
    for (int r = 0; r < 13; ++r) pack[position++] = Card{kRanks[r], kSuits[s]};
  }
  return pack;
}

}  // namespace marlo::game
