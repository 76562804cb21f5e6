#include "game/deal.h"

#include <algorithm>
#include <utility>

#include "platform/error.h"

namespace marlo::game {

void ShufflePack(Pack& pack, const RandomSource& random) {
  for (int i = 1; i <= kPackSize; ++i) {
    // floor(i * r) + 1 lies in 1..i for r in [0, 1); a source that strays outside that range
    // must not reach past the pack.
    double r = random();
    if (!(r >= 0.0 && r < 1.0)) r = 0.0;
    const int j = std::min(static_cast<int>(i * r) + 1, i);
    std::swap(pack[i - 1], pack[j - 1]);
  }
}

GameCards DealGame(const RandomSource& random) {
  GameCards cards;
  cards.Deck = LoadPack();
  ShufflePack(cards.Deck, random);
  for (int k = 0; k < kHandSize; ++k) {
    cards.ComputerHand[k] = std::exchange(cards.Deck[k], Card{});
    cards.PlayerHand[k] = std::exchange(cards.Deck[kHandSize + k], Card{});
  }
  cards.NextCard = 2 * kHandSize;
  return cards;
}

DealResult CheckDealtHands(GameCards& cards) {
  const bool computerComplete = CheckHand(cards.ComputerHand);
  const bool playerComplete = CheckHand(cards.PlayerHand);
  if (computerComplete) return DealResult::ComputerWins;
  return playerComplete ? DealResult::PlayerWins : DealResult::Play;
}

void TurnUpFirstCard(GameCards& cards) {
  cards.NextCard = 2 * kHandSize + 1;
  cards.UpCard = cards.Deck[cards.NextCard - 1];
}

bool DrawFromDeck(GameCards& cards) {
  if (cards.NextCard >= kPackSize) {
    cards.NextCard = kPackSize + 1;
    return false;
  }
  ++cards.NextCard;
  cards.UpCard = cards.Deck[cards.NextCard - 1];
  return true;
}

int DeckCount(const GameCards& cards) { return std::max(0, kPackSize - cards.NextCard); }

void SwapWithUpCard(Hand& hand, int n, Card& upCard) {
  if (n < 1 || n > kHandSize) platform::RaiseError(platform::kSubscriptOutOfRange, "card number");
  std::swap(hand[n - 1], upCard);
}

}  // namespace marlo::game
