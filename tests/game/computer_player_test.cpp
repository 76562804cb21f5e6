#include "game/computer_player.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/card_notation.h"

namespace marlo::game {
namespace {

using test::C;
using test::Codes;
using test::HandOf;

Hand Sorted(const char* text) {
  Hand hand = HandOf(text);
  SortHand(hand);
  return hand;
}

TEST(ComputerPlayerTest, SinglesAreReadAfterStrikingPairsLeftToRight) {
  struct Case {
    const char* Hand;
    const char* Up;
    int Throw;
    int Match;
  } cases[] = {
      {"2S 2H 5C 9D JS KH", "9S", 6, 4},  // sorted 2 2 5 9 J K
      {"2S 2H 5C 9D JS KH", "QS", 6, 0}, {"2S 2H 5C 9D JS KH", "5S", 6, 3},
      {"4S 4H 4D 7C 7S TH", "4C", 6, 3},  // the third 4 is single
      {"4S 4H 4D 4C 7S TH", "TS", 5, 6},  // four of a rank are two pairs
      {"2S 2H 3S 3H 4S 4H", "4D", 0, 0},  // nothing single
      {"AS AH TS 9D JS QH", "9S", 6, 1},  // sorted 9 A A J Q T: T is thrown, not the 9
      {"KS QS TS 9D 8S 7H", "2C", 6, 0},  // the last by code is the T, not the highest value
  };
  for (const Case& c : cases) {
    const HandAnalysis a = AnalyseHand(Sorted(c.Hand), C(c.Up));
    EXPECT_EQ(a.ThrowPosition, c.Throw) << c.Hand << " up " << c.Up;
    EXPECT_EQ(a.MatchPosition, c.Match) << c.Hand << " up " << c.Up;
  }
}

TEST(ComputerPlayerTest, Decisions) {
  struct Case {
    const char* Hand;
    const char* Up;
    bool HasDrawn;
    ComputerAction Action;
    int Throw;
  } cases[] = {
      {"2S 2H 5C 9D JS KH", "9S", false, ComputerAction::Take, 6},
      {"2S 2H 5C 9D JS KH", "QS", false, ComputerAction::Draw, 0},
      {"2S 2H 5C 9D JS KH", "5S", true, ComputerAction::Take, 6},
      {"2S 2H 5C 9D JS KH", "3S", true, ComputerAction::Pass, 0},
      {"2S 2H 5C 9D JS KH", "2D", false, ComputerAction::Draw, 0},  // never makes three
      {"4S 4H 4D 7C 7S TH", "4C", false, ComputerAction::Take, 6},
      {"2S 2H 5C 9D JS KH", "KS", false, ComputerAction::Take, 5},
  };
  for (const Case& c : cases) {
    const ComputerMove move = ChooseComputerMove(Sorted(c.Hand), C(c.Up), c.HasDrawn);
    EXPECT_EQ(move.Action, c.Action) << c.Hand << " up " << c.Up;
    EXPECT_EQ(move.ThrowPosition, c.Throw) << c.Hand << " up " << c.Up;
  }
}

// A table whose deck holds `drawn` as the next cards to draw.
GameCards Table(const char* hand, const char* up, std::initializer_list<const char*> drawn) {
  GameCards cards;
  cards.ComputerHand = Sorted(hand);
  cards.UpCard = C(up);
  cards.NextCard = 52 - static_cast<int>(drawn.size());
  int position = cards.NextCard;
  for (const char* card : drawn) cards.Deck[position++] = C(card);
  return cards;
}

TEST(ComputerPlayerTest, TakesTheUpCardThatPairsASingle) {
  GameCards cards = Table("2S 2H 5C 9D JS KH", "9S", {"3C"});
  const ComputerTurn turn = PlayComputerTurn(cards);
  EXPECT_TRUE(turn.Took);
  EXPECT_TRUE(turn.AnnouncedTake);
  EXPECT_FALSE(turn.AnnouncedDraw);
  EXPECT_EQ(CardCode(turn.Thrown), "K 3");
  EXPECT_EQ(cards.UpCard, C("KH"));
  EXPECT_EQ(Codes(cards.ComputerHand), "2 3,2 6,5 5,9 4,9 6,J 6");
  EXPECT_FALSE(turn.Complete);
  EXPECT_EQ(DeckCount(cards), 1);  // nothing drawn
}

TEST(ComputerPlayerTest, DrawsAndKeepsOnlyACardThatPairs) {
  // A drawn 5 replaces the K, the last single that is not a 5; no "Takes Discard".
  GameCards keeps = Table("2S 2H 5C 9D JS KH", "QS", {"5D", "8C"});
  const ComputerTurn kept = PlayComputerTurn(keeps);
  EXPECT_TRUE(kept.AnnouncedDraw);
  EXPECT_FALSE(kept.AnnouncedTake);
  EXPECT_TRUE(kept.Took);
  EXPECT_EQ(keeps.UpCard, C("KH"));
  EXPECT_EQ(Codes(keeps.ComputerHand), "2 3,2 6,5 4,5 5,9 4,J 6");
  EXPECT_EQ(DeckCount(keeps), 1);  // drew once only

  // A drawn 3 is left lying as the new face-up card.
  GameCards passes = Table("2S 2H 5C 9D JS KH", "QS", {"3D", "5D"});
  const ComputerTurn passed = PlayComputerTurn(passes);
  EXPECT_TRUE(passed.AnnouncedDraw);
  EXPECT_FALSE(passed.Took);
  EXPECT_EQ(passes.UpCard, C("3D"));
  EXPECT_EQ(Codes(passes.ComputerHand), "2 3,2 6,5 5,9 4,J 6,K 3");
  EXPECT_EQ(DeckCount(passes), 1);

  // The next turn starts afresh: the up-card now matches and is taken with "Takes Discard".
  passes.UpCard = C("9S");
  const ComputerTurn next = PlayComputerTurn(passes);
  EXPECT_TRUE(next.AnnouncedTake);
  EXPECT_FALSE(next.AnnouncedDraw);
  EXPECT_EQ(passes.UpCard, C("KH"));
}

TEST(ComputerPlayerTest, TakingTheFourthOfARankCompletesTheHand) {
  GameCards cards = Table("4S 4H 4D 7C 7S TH", "4C", {});
  const ComputerTurn turn = PlayComputerTurn(cards);
  EXPECT_TRUE(turn.Took);
  EXPECT_EQ(CardCode(turn.Thrown), "T 3");
  EXPECT_TRUE(turn.Complete);
  EXPECT_EQ(Codes(cards.ComputerHand), "4 3,4 4,4 5,4 6,7 5,7 6");
}

TEST(ComputerPlayerTest, ADrawFromAnEmptyDeckEndsTheGame) {
  GameCards cards = Table("2S 2H 5C 9D JS KH", "QS", {});
  const ComputerTurn turn = PlayComputerTurn(cards);
  EXPECT_TRUE(turn.AnnouncedDraw);
  EXPECT_TRUE(turn.DeckEmpty);
  EXPECT_FALSE(turn.Took);
  EXPECT_EQ(cards.UpCard, C("QS"));
  EXPECT_EQ(Codes(cards.ComputerHand), "2 3,2 6,5 5,9 4,J 6,K 3");
}

TEST(ComputerPlayerTest, NeverBreaksAPairOverAWholeGame) {
  // Whatever the deck, a rank the computer holds twice stays at least twice.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    unsigned state = seed;
    GameCards cards = DealGame([&state] {
      state = state * 1103515245u + 12345u;
      return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
    });
    if (CheckDealtHands(cards) != DealResult::Play) continue;
    TurnUpFirstCard(cards);
    for (;;) {
      const Hand before = cards.ComputerHand;
      const ComputerTurn turn = PlayComputerTurn(cards);
      for (int k = 0; k + 1 < kHandSize; ++k) {
        if (before[k].Rank != before[k + 1].Rank) continue;
        const auto count = std::count_if(cards.ComputerHand.begin(), cards.ComputerHand.end(),
                                         [&](Card c) { return c.Rank == before[k].Rank; });
        EXPECT_GE(count, 2) << Codes(before) << " -> " << Codes(cards.ComputerHand);
      }
      if (turn.DeckEmpty || turn.Complete) break;
      // The player passes: the face-up card stays, so the next computer turn sees it again.
    }
  }
}

}  // namespace
}  // namespace marlo::game
