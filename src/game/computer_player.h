// The computer's play: a fixed rule with no randomness and no look-ahead. It keeps every pair,
// takes the face-up card when it pairs one of its single cards, and otherwise draws once and
// keeps the drawn card only when that one pairs a single card. The card it throws is always the
// single card that sorts last by code (so T before Q before K before J before A before 9 ...),
// never chosen by value.
#pragma once

#include "game/card.h"
#include "game/deal.h"
#include "game/hand.h"

namespace marlo::game {

// Singles of a sorted hand against the face-up card. Pairs are struck from left to right, so a
// run of three leaves its third card single and a run of four makes two pairs.
struct HandAnalysis {
  int ThrowPosition = 0;  // last single (1..6) whose rank differs from the face-up card; 0 none
  int MatchPosition = 0;  // last single (1..6) whose rank equals the face-up card's; 0 none
};
HandAnalysis AnalyseHand(const Hand& sortedHand, Card upCard);

enum class ComputerAction {
  Take,  // swap card ThrowPosition with the face-up card
  Draw,  // draw from the deck and look again
  Pass,  // the card just drawn pairs nothing: leave it lying
};

struct ComputerMove {
  ComputerAction Action = ComputerAction::Draw;
  int ThrowPosition = 0;  // 1..6 for Take
};

// One decision on a sorted hand. `hasDrawn`: the face-up card is the one the computer has just
// drawn in this turn.
ComputerMove ChooseComputerMove(const Hand& sortedHand, Card upCard, bool hasDrawn);

// What one whole computer turn did, in the order the table shows it.
struct ComputerTurn {
  bool AnnouncedDraw = false;  // "Draws a Card" was shown (also when the deck then was empty)
  bool DeckEmpty = false;      // the draw found the deck used up: the game is a draw
  bool AnnouncedTake = false;  // "Takes Discard" was shown: taken without drawing first
  bool Took = false;           // a card of the hand was swapped for the face-up card
  Card Thrown{};               // the card thrown, now face up (when Took)
  bool Complete = false;       // the hand now holds three pairs: the computer wins
};

// Plays one computer turn on the game's cards: the computer's hand stays sorted, the face-up card
// and the deck change as the rule says. Every turn starts afresh; nothing of an earlier turn or
// game carries over.
ComputerTurn PlayComputerTurn(GameCards& cards);

}  // namespace marlo::game
