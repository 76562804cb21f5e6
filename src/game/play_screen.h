// The table: the computer's cards face down along the top, the up-card and the deck in the
// middle, the player's cards face up along the bottom, the menu and prompts in the middle right,
// the computer's messages in the middle left and the game facts on the right.
//
//   rows 1-7    computer's cards (columns 1, 11, ... 51)     row 2 from column 61: title
//   rows 4-7    game number, "of", games allowed, minutes left (columns 62-79)
//   rows 9-15   up-card box (column 21), deck box (column 31), turn label (row 9, column 44)
//   rows 10-15  computer's messages (columns 2-19)           rows 10-16 menu and prompts (41-60)
//   rows 12-15  score panel (columns 63-80)
//   rows 17-23  player's cards, numbered [1] to [6]          rows 17-23 result area (62-80)
#pragma once

namespace marlo::game {

inline constexpr int kCardColumns[] = {1, 11, 21, 31, 41, 51};
inline constexpr int kComputerCardsRow = 1;
inline constexpr int kPlayerCardsRow = 17;
inline constexpr int kPileRow = 9;
inline constexpr int kUpCardCol = 21;
inline constexpr int kDeckCol = 31;

// The whole table for a new visit or a refresh: cleared screen, every card back, the labels and
// the player's turn label.
void DrawTable();

// Fresh card backs for the next game of a visit; the title and panel labels stay.
void RedrawCardBacks();

void ShowUpCard();
void ShowPlayerCards();
void ShowComputerCards();
void ShowDeckCount();
// The deck count, the two scores, the game number and the player's cards.
void ShowScorePanel();
void ShowMinutesLeft();

// The up-card box face down with its label, then a 1-second pause.
void RedrawUpCardBox();
void RedrawDeckBox();

void ShowPlayerTurnLabel();
void ShowComputerTurnLabel();
void ShowTakesDiscard();
void ShowDrawsACard();
void ShowMenu();

void ClearMenuArea();
void ClearComputerMessages();
void ClearResultArea();

}  // namespace marlo::game
