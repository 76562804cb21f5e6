/*
 * Checks the hand rules: sorting by character code, the three-pair test, card values and the
 * points a loss counts. Hands are written in the rank-then-suit notation and compared by their
 * codes.
 */
#include "game/hand.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/card_notation.h"

namespace marlo::game {
namespace {

using test::C;
using test::Codes;
using test::HandOf;

// Digits sort before letters and A J K Q T follow in character order; within a rank the lower suit
// digit comes first, so hearts (3) before spades (6).
TEST(HandTest, SortsByCharacterCodeNotByValue) {
  struct Case {
    const char* Hand;
    const char* Sorted;
  } cases[] = {
      {"AS TS KS 9S QS JS", "9 6,A 6,J 6,K 6,Q 6,T 6"},
      {"2S 2H 7D 7C 3S 3H", "2 3,2 6,3 3,3 6,7 4,7 5"},
  };
  for (const Case& c : cases) {
    Hand hand = HandOf(c.Hand);
    SortHand(hand);
    EXPECT_EQ(Codes(hand), c.Sorted) << c.Hand;
  }
}

TEST(HandTest, ThreePairTest) {
  struct Case {
    const char* Hand;
    bool Complete;
  } cases[] = {
      {"5C 5D 5H 5S KC KH", true},   // four of a rank are two pairs
      {"5C 5D 5H KC KH QS", false},  // three of a rank never pair off
      {"AS AH 9S 9D TC TD", true},  {"2S 2H 3S 3H 4S 5H", false},
      {"2S 3H 2D 3S 4C 4H", true},  // unsorted on the way in
      {"KS KH KD KC KS KH", true},  {"2S 2H 2D 3S 3H 3D", false},
  };
  // CheckHand sorts the hand it is given in place whatever its answer, which the is_sorted check
  // and the aces hand below confirm.
  for (const Case& c : cases) {
    Hand hand = HandOf(c.Hand);
    EXPECT_EQ(CheckHand(hand), c.Complete) << c.Hand;
    EXPECT_TRUE(std::is_sorted(hand.begin(), hand.end())) << c.Hand;
  }
  Hand aces = HandOf("AS AH 9S 9D TC TD");
  CheckHand(aces);
  EXPECT_EQ(Codes(aces), "9 4,9 6,A 3,A 6,T 4,T 5");
}

TEST(HandTest, CardValuesAndPoints) {
  struct Case {
    char Rank;
    int Value;
  } values[] = {{'A', 15}, {'K', 13}, {'Q', 12}, {'J', 11}, {'T', 10}, {'9', 9}, {'2', 2}};
  // Aces count 15, K 13, Q 12, J 11, T 10, and 9 and 2 their digit.
  for (const Case& c : values) EXPECT_EQ(CardValue(Card{c.Rank, '6'}), c.Value) << c.Rank;

  // A loss counts the winner's cards as well as the loser's.
  EXPECT_EQ(CountPoints(HandOf("2S 2H 3S 3H 4S 4H"), HandOf("AS AH KS KH QS QH")), 18 + 80);
  // Each total is the two hands summed: 8 + 6 + 6 + 16 = 36 here, and 60 + 26 + 26 + 48 = 160
  // below.
  EXPECT_EQ(CountPoints(HandOf("2S 2H 2D 2C 3S 3H"), HandOf("3D 3C 4S 4H 4D 4C")), 36);
  EXPECT_EQ(CountPoints(HandOf("AS AH AD AC KS KH"), HandOf("KD KC QS QH QD QC")), 160);
}

}  // namespace
}  // namespace marlo::game
