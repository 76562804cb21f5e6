#include "game/game_end.h"

#include <string>

#include "game/game_state.h"
#include "game/hand.h"
#include "game/play_screen.h"
#include "game/table_text.h"
#include "records/posting_pass.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::game {
namespace {

using session::ShowText;

constexpr int kResultCol = 62;

void ShowResult(const char* first, const char* second, double gamePoints) {
  RedrawUpCardBox();
  RedrawDeckBox();
  ShowText(first, 15, 18, kResultCol, {.Background = 4});
  ShowText(second, 15, 19, kResultCol, {.Background = 4});
  ShowText(PointsLine(gamePoints), 15, 20, kResultCol, {.Background = 4});
}

// Both hands face up, in order, then the points go to the player's record.
void RevealAndRecord(double gamePoints) {
  GameCards& cards = Game().Cards;
  SortHand(cards.PlayerHand);
  SortHand(cards.ComputerHand);
  ShowPlayerCards();
  ShowComputerCards();
  records::Visit().GamePoints = gamePoints;
  RecordPoints();
}

double PointsOfTheGame() {
  const GameCards& cards = Game().Cards;
  return CountPoints(cards.ComputerHand, cards.PlayerHand);
}

}  // namespace

void PlayerWins() {
  ShowText(std::string(15, ' '), 7, 10, 41);
  ClearMenuArea();
  const double points = PointsOfTheGame();
  ShowResult("CONGRATULATIONS !! ", "   You Have Won    ", points);
  RevealAndRecord(points);
}

void ComputerWins() {
  const std::string blanks(19, ' ');
  ShowText(blanks, 7, 12, 1);
  ShowText(blanks, 7, 14, 1);
  ShowText(blanks, 7, 10, 1);
  ClearMenuArea();
  const double points = -PointsOfTheGame();
  ShowResult("SORRY Computer Wins", "   You Have Lost   ", points);
  RevealAndRecord(points);
}

void GameDrawn() {
  ClearResultArea();
  ShowText("Card Deck is EMPTY", 15, 18, kResultCol, {.Background = 4});
  ShowText("Game is a DRAW!", 15, 20, 64, {.Background = 4});
}

void RecordPoints() { records::StandingsPass(true); }

}  // namespace marlo::game
