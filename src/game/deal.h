// The cards of one game: the shuffled pack, the two hands and the face-up card beside the deck,
// which is the whole discard pile (a covered card leaves the game).
#pragma once

#include <functional>

#include "game/card.h"
#include "game/hand.h"

namespace marlo::game {

// Uniform random numbers in [0, 1).
using RandomSource = std::function<double()>;

struct GameCards {
  Pack Deck{};
  int NextCard = 0;  // position (1..52) of the last card taken from Deck
  Hand ComputerHand{};
  Hand PlayerHand{};
  Card UpCard{};
};

// For i = 1 to 52, exchanges position i with position floor(i * r) + 1, r fresh from `random`.
void ShufflePack(Pack& pack, const RandomSource& random);

// Loads and shuffles a fresh pack and deals: the computer gets positions 1 to 6, the player 7 to
// 12; dealt positions become blank and NextCard is 12. Hands are left unsorted, UpCard unset.
GameCards DealGame(const RandomSource& random);

// The hands tested right after the deal, the computer's first: a complete computer hand wins
// even when the player's is complete too. Both hands are sorted.
enum class DealResult { Play, ComputerWins, PlayerWins };
DealResult CheckDealtHands(GameCards& cards);

// Turns up position 13 as the first face-up card.
void TurnUpFirstCard(GameCards& cards);

// Takes the next card of the deck as the face-up card. False when the deck was already used
// up: the game is then a draw and nothing else changes.
bool DrawFromDeck(GameCards& cards);

// Cards still to be drawn, as the table shows them.
int DeckCount(const GameCards& cards);

// Exchanges card n (1..6) of the hand with the face-up card.
void SwapWithUpCard(Hand& hand, int n, Card& upCard);

}  // namespace marlo::game
