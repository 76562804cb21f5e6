/*
 * Checks the deal in the order play uses it: the pack as loaded, the shuffle driven by a number
 * source, the deal of two six-card hands, turning up the first card, drawing until the deck runs
 * out, swapping a hand card for the face-up card and the test of both dealt hands. NoShuffle and
 * constant lambdas make each shuffle predictable, so card positions can be asserted exactly; suit
 * digits follow the notation header, 6 spades, 5 clubs, 4 diamonds, 3 hearts.
 */
#include "game/deal.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/card_notation.h"
#include "platform/error.h"
#include "platform/random.h"

namespace marlo::game {
namespace {

using test::C;
using test::Codes;
using test::HandOf;

// Numbers from the largest double below 1: every exchange is with itself, the pack keeps its
// loading order.
double NoShuffle() { return 0.9999999999; }

// Within a suit the ranks run A, 2 to 9, T, J, Q, K, so index 9 is the ten and 12 the king; the
// set of 52 proves no card repeats.
TEST(DealTest, PackLoadsSpadesClubsDiamondsHearts) {
  const Pack pack = LoadPack();
  EXPECT_EQ(CardCode(pack[0]), "A 6");
  EXPECT_EQ(CardCode(pack[9]), "T 6");
  EXPECT_EQ(CardCode(pack[12]), "K 6");
  EXPECT_EQ(CardCode(pack[13]), "A 5");
  EXPECT_EQ(CardCode(pack[26]), "A 4");
  EXPECT_EQ(CardCode(pack[51]), "K 3");
  EXPECT_EQ(std::set<Card>(pack.begin(), pack.end()).size(), 52u);
}

TEST(DealTest, ShuffleExchangesWithFloorOfITimesRPlusOne) {
  // r = 0: position i is always exchanged with position 1, which rotates the pack by one.
  Pack rotated = LoadPack();
  // Positions count from 1 in the exchange rule, so j is 1 for every i when r is 0: the last
  // exchange brings card 52, K 3, to the front and every other card moves one place on.
  ShufflePack(rotated, [] { return 0.0; });
  EXPECT_EQ(CardCode(rotated[0]), "K 3");
  EXPECT_EQ(CardCode(rotated[1]), "A 6");
  EXPECT_EQ(CardCode(rotated[51]), "Q 3");

  Pack kept = LoadPack();
  // With r just below 1, floor(i × r) is i − 1 for every i up to 52, so j equals i.
  ShufflePack(kept, NoShuffle);
  EXPECT_EQ(kept, LoadPack());

  // r = 0.5: j = floor(i / 2) + 1. Cards c1..c52: i = 1, 2 keep; i = 3 swaps 3 and 2, i = 4
  // swaps 4 and 3, i = 5 swaps 5 and 3, which leaves c1 c3 c5 in positions 1 to 3 for good;
  // i = 6 and 7 bring c6 and then c7 into position 4.
  Pack half = LoadPack();
  ShufflePack(half, [] { return 0.5; });
  const Pack loaded = LoadPack();
  EXPECT_EQ(half[0], loaded[0]);
  EXPECT_EQ(half[1], loaded[2]);
  EXPECT_EQ(half[2], loaded[4]);
  EXPECT_EQ(half[3], loaded[6]);
}

TEST(DealTest, ShuffleStaysInsideThePackWhateverTheSourceGives) {
  // For these values the exchange rule would give j outside 1 to 52; the shuffle must still leave
  // the 52 distinct cards.
  for (double r : {1.0, 7.5, -0.25, std::numeric_limits<double>::quiet_NaN()}) {
    Pack pack = LoadPack();
    ShufflePack(pack, [r] { return r; });
    EXPECT_EQ(std::set<Card>(pack.begin(), pack.end()).size(), 52u) << r;
  }
}

TEST(DealTest, DealGivesTheComputerTheFirstSixCards) {
  // Unshuffled, the first twelve cards are the spades A to Q: six to the computer, then six to the
  // player.
  GameCards cards = DealGame(NoShuffle);
  EXPECT_EQ(Codes(cards.ComputerHand), "A 6,2 6,3 6,4 6,5 6,6 6");
  EXPECT_EQ(Codes(cards.PlayerHand), "7 6,8 6,9 6,T 6,J 6,Q 6");
  EXPECT_EQ(cards.NextCard, 12);
  // Dealt places in Deck are blanked to three spaces, so only positions from NextCard on still
  // hold cards.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(CardCode(cards.Deck[k]), "   ") << k;
  EXPECT_EQ(CardCode(cards.Deck[12]), "K 6");

  // Turning up takes Deck[12] and advances NextCard, leaving 52 − 13 = 39 to draw.
  TurnUpFirstCard(cards);
  EXPECT_EQ(cards.NextCard, 13);
  EXPECT_EQ(CardCode(cards.UpCard), "K 6");
  EXPECT_EQ(DeckCount(cards), 39);
}

TEST(DealTest, RealShuffleDealsTwelveDistinctCardsAndLeavesTheRest) {
  platform::RandomSeed(7);
  for (int game = 0; game < 20; ++game) {
    GameCards cards = DealGame(platform::RandomNext);
    // The hands plus Deck from position 12 on must equal the loaded pack as a multiset: no card
    // lost, doubled or left out.
    std::multiset<Card> seen(cards.Deck.begin() + 12, cards.Deck.end());
    seen.insert(cards.ComputerHand.begin(), cards.ComputerHand.end());
    seen.insert(cards.PlayerHand.begin(), cards.PlayerHand.end());
    const Pack pack = LoadPack();
    EXPECT_EQ(seen, std::multiset<Card>(pack.begin(), pack.end()));
  }
}

TEST(DealTest, TheFortiethDrawFindsTheDeckEmpty) {
  GameCards cards = DealGame(NoShuffle);
  TurnUpFirstCard(cards);
  // The 39 draws move NextCard from 13 to 52, each putting the drawn card face up.
  for (int draw = 1; draw <= 39; ++draw) {
    ASSERT_TRUE(DrawFromDeck(cards)) << draw;
    EXPECT_EQ(cards.UpCard, cards.Deck[12 + draw]);
    EXPECT_EQ(DeckCount(cards), 39 - draw);
  }
  const Card last = cards.UpCard;
  // Unshuffled, the last card of the pack is the king of hearts.
  EXPECT_EQ(CardCode(last), "K 3");
  // A draw with nothing left reports false and keeps the face-up card and the count of 0; a second
  // try does the same.
  EXPECT_FALSE(DrawFromDeck(cards));
  EXPECT_EQ(cards.UpCard, last);
  EXPECT_EQ(DeckCount(cards), 0);
  EXPECT_FALSE(DrawFromDeck(cards));

  // The next game starts from a fresh pack.
  GameCards next = DealGame(NoShuffle);
  TurnUpFirstCard(next);
  EXPECT_EQ(DeckCount(next), 39);
  EXPECT_EQ(CardCode(next.UpCard), "K 6");
}

TEST(DealTest, SwapExchangesOneCardWithTheUpCard) {
  Hand hand = HandOf("2S 3S 4S 5S 6S 7S");
  Card up = C("AH");
  // Card numbers run 1 to 6, so 6 exchanges the last card, the 7 of spades, with the ace of
  // hearts.
  SwapWithUpCard(hand, 6, up);
  EXPECT_EQ(Codes(hand), "2 6,3 6,4 6,5 6,6 6,A 3");
  EXPECT_EQ(CardCode(up), "7 6");
  SwapWithUpCard(hand, 1, up);
  EXPECT_EQ(CardCode(up), "2 6");
  // Numbers outside 1 to 6 throw DoorError.
  for (int bad : {0, 7}) {
    EXPECT_THROW(SwapWithUpCard(hand, bad, up), platform::DoorError) << bad;
  }
}

TEST(DealTest, DealtHandsAreTestedComputerFirst) {
  struct Case {
    const char* Computer;
    const char* Player;
    DealResult Result;
  } cases[] = {
      {"2S 2H 3S 3H 4S 4H", "5S 5H 6S 6H 7S 7H", DealResult::ComputerWins},
      {"2S 2H 3S 3H 4S 8H", "5S 5H 6S 6H 7S 7H", DealResult::PlayerWins},
      {"2S 2H 3S 3H 4S 8H", "5S 5H 6S 6H 7S 9H", DealResult::Play},
  };
  // In the first case both hands hold three pairs and the computer is reported the winner, since
  // its hand is tested first; neither complete gives Play.
  for (const Case& c : cases) {
    GameCards cards;
    cards.ComputerHand = HandOf(c.Computer);
    cards.PlayerHand = HandOf(c.Player);
    EXPECT_EQ(CheckDealtHands(cards), c.Result) << c.Computer << " / " << c.Player;
  }
}

}  // namespace
}  // namespace marlo::game
