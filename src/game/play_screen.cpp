#include "game/play_screen.h"

#include <string>

#include "bbs/caller_state.h"
#include "door/delay.h"
#include "door/output.h"
#include "game/card_draw.h"
#include "game/game_state.h"
#include "game/table_text.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::game {
namespace {

using session::ShowText;

constexpr int kLabelFg = 1;  // card-back labels: blue on light grey
constexpr int kLabelBg = 7;
constexpr int kValueFg = 15;
constexpr int kBlankFg = 7;
constexpr int kDeckCountRow = 12;
constexpr int kDeckCountCol = 35;

void DrawBack(int row, int col) { DrawCardBack(row, col, kBackInside, kBackFrame, kBackFill); }

void ShowCards(const Hand& hand, int row) {
  for (int k = 0; k < kHandSize; ++k) DrawCardFace(row, kCardColumns[k], hand[k]);
}

void BlankRows(int firstRow, int lastRow, int col, int width) {
  const std::string blanks(width, ' ');
  for (int row = firstRow; row <= lastRow; ++row) ShowText(blanks, kBlankFg, row, col);
}

void DrawHandBacks(int row) {
  for (int col : kCardColumns) DrawBack(row, col);
}

// The player's card numbers on the top edges of their boxes and the MARLO POKER labels on the
// computer's card backs.
void DrawCardLabels() {
  for (int n = 1; n <= kHandSize; ++n) {
    ShowText("[" + std::to_string(n) + "]", 10, kPlayerCardsRow, kCardColumns[n - 1] + 3);
  }
  for (int col : kCardColumns) {
    ShowText("MARLO", kLabelFg, 3, col + 2, {.Background = kLabelBg});
    ShowText("POKER", kLabelFg, 5, col + 2, {.Background = kLabelBg});
  }
}

void ShowDiscardLabel() { ShowText("Discard", kLabelFg, 15, 22, {.Background = kLabelBg}); }

void ShowDeckLabels() {
  ShowText("Card", kLabelFg, 9, 34, {.Background = kLabelBg});
  ShowText("Deck", kLabelFg, 15, 34, {.Background = kLabelBg});
}

}  // namespace

void DrawTable() {
  Game().TableDrawn = true;
  door::ClearScreen(0);
  DrawHandBacks(kComputerCardsRow);
  DrawBack(kPileRow, kUpCardCol);
  DrawBack(kPileRow, kDeckCol);
  DrawHandBacks(kPlayerCardsRow);
  DrawCardLabels();
  ShowText(TableTitle(bbs::Caller().DoorVersion), 15, 2, 61, {.Background = 4});
  ShowText("Time", 13, 4, 76);
  ShowText("Game        Left", 13, 5, 64);
  ShowText("of", 11, 7, 65);
  ShowText(records::Visit().GamesAllowedText, kValueFg, 7, 68);
  ShowText("Your    Hi-Score", 13, 12, 65);
  ShowText("Hi-Score  to Beat", 13, 13, 63);
  ShowDiscardLabel();
  ShowDeckLabels();
  ShowPlayerTurnLabel();
}

void RedrawCardBacks() {
  DrawHandBacks(kComputerCardsRow);
  DrawHandBacks(kPlayerCardsRow);
  DrawCardLabels();
}

void ShowUpCard() { DrawCardFace(kPileRow, kUpCardCol, Game().Cards.UpCard); }
void ShowPlayerCards() { ShowCards(Game().Cards.PlayerHand, kPlayerCardsRow); }
void ShowComputerCards() { ShowCards(Game().Cards.ComputerHand, kComputerCardsRow); }

void ShowDeckCount() {
  const int count = DeckCount(Game().Cards);
  ShowText(std::to_string(count), kValueFg, kDeckCountRow, kDeckCountCol);
  // A one-digit count gives the cell of the earlier second digit back to the card back.
  if (count < 10) {
    ShowText(std::string(1, static_cast<char>(kBackFill)), kBackFrame, kDeckCountRow,
             kDeckCountCol + 1, {.Background = kBackInside});
  }
}

void ShowScorePanel() {
  records::VisitValues& visit = records::Visit();
  ShowDeckCount();
  if (visit.PlayerScore < 0) visit.PlayerScore = 0;
  ShowText(RightAlign(visit.PlayerScore, 5), kValueFg, 15, 64);
  ShowText(RightAlign(visit.ScoreToBeat, 5), kValueFg, 15, 74);
  ShowText(std::to_string(visit.GameNumberToday), kValueFg, 7, 62);
  ShowPlayerCards();
}

void ShowMinutesLeft() { ShowText(RightAlign(Game().GameMinutesLeft, 3), kValueFg, 7, 76); }

void RedrawUpCardBox() {
  DrawBack(kPileRow, kUpCardCol);
  ShowDiscardLabel();
  door::DelaySeconds(1);
}

void RedrawDeckBox() {
  DrawBack(kPileRow, kDeckCol);
  ShowDeckLabels();
}

void ShowPlayerTurnLabel() { ShowText(" YOUR TURN ", 15, 9, 44, {.Background = 4}); }

void ShowComputerTurnLabel() {
  ShowText(std::string(11, ' '), kBlankFg, 9, 44);
  ShowText(" COMPUTER'S TURN ", 15, 10, 2, {.Background = 4});
}

void ShowTakesDiscard() { ShowText("Takes Discard", 14, 12, 4, {.Blink = true}); }
void ShowDrawsACard() { ShowText("Draws a Card", 14, 14, 4, {.Blink = true}); }

void ShowMenu() {
  const records::VisitValues& visit = records::Visit();
  int row = 10;
  for (const std::string& line : MenuLines(Game().MessageCentreOn, visit.WaitingCount)) {
    ShowText(line, 10, row++, 41, {.Codes = true});
  }
}

void ClearMenuArea() { BlankRows(10, 16, 41, 20); }
void ClearComputerMessages() { BlankRows(10, 15, 2, 18); }
void ClearResultArea() { BlankRows(17, 23, 62, 19); }

}  // namespace marlo::game
