// A playing card as the door writes it: three characters, the rank character, a space and the
// suit digit. The suit digit is also the code-page-437 code of the suit symbol (3 hearts,
// 4 diamonds, 5 clubs, 6 spades), so the symbol goes out as that one byte.
#pragma once

#include <array>
#include <compare>
#include <string>
#include <string_view>

namespace marlo::game {

struct Card {
  char Rank = ' ';  // 'A', '2'..'9', 'T', 'J', 'Q', 'K'; blank for a dealt deck position
  char Suit = ' ';  // '3' hearts, '4' diamonds, '5' clubs, '6' spades

  // Cards order as their codes do, character by character: by rank character
  // (2 < ... < 9 < A < J < K < Q < T), then by suit digit. Not by value.
  friend constexpr auto operator<=>(const Card&, const Card&) = default;
};

inline constexpr int kPackSize = 52;
inline constexpr int kHandSize = 6;

using Pack = std::array<Card, kPackSize>;

// "A 6": rank, blank, suit.
std::string CardCode(Card card);

// Points of a card by rank: A 15, K 13, Q 12, J 11, T 10, 2..9 their face value; 0 otherwise.
int CardValue(Card card);

// Foreground colour of the card's face: hearts and diamonds red (4), clubs and spades black (0).
int SuitColour(Card card);

// The pack in loading order: A, 2..9, T, J, Q, K of spades, then of clubs, diamonds, hearts.
Pack LoadPack();

}  // namespace marlo::game
