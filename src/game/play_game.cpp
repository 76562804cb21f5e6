#include "game/play_game.h"

#include "game/computer_turn.h"
#include "game/deal.h"
#include "game/game_end.h"
#include "game/game_state.h"
#include "game/play_screen.h"
#include "game/player_turn.h"
#include "platform/random.h"
#include "records/visit_values.h"

namespace marlo::game {
namespace {

GameEnd Finish(TurnStep step) {
  switch (step) {
    case TurnStep::PlayerWins:
      PlayerWins();
      return GameEnd::Won;
    case TurnStep::ComputerWins:
      ComputerWins();
      return GameEnd::Lost;
    case TurnStep::Drawn:
      GameDrawn();
      return GameEnd::Drawn;
    default:
      return GameEnd::LeaveVisit;
  }
}

}  // namespace

void SetUpTable() {
  // A first game decided by the deal ends before any table is drawn; the game after it then
  // needs the whole table too, not card backs over the title screen.
  if (!records::Visit().ReplayFlag || !Game().TableDrawn) {
    DrawTable();
  } else {
    ClearResultArea();
    RedrawCardBacks();
  }
  ShowScorePanel();
  TurnUpFirstCard(Game().Cards);
  ShowDeckCount();
  ShowUpCard();
}

GameEnd PlayGame() {
  GameCards& cards = Game().Cards;
  cards = DealGame(platform::RandomNext);
  // A hand complete from the deal ends the game before the table is drawn: the result goes over
  // whatever the screen holds.
  switch (CheckDealtHands(cards)) {
    case DealResult::ComputerWins:
      return Finish(TurnStep::ComputerWins);
    case DealResult::PlayerWins:
      return Finish(TurnStep::PlayerWins);
    case DealResult::Play:
      break;
  }
  SetUpTable();

  const int firstMover = static_cast<int>(2 * platform::RandomNext()) + 1;
  TurnStep step = TurnStep::ComputerTurn;
  if (firstMover == 1) {
    ShowPlayerTurnLabel();
    step = DiscardPrompt();
  }
  for (;;) {
    switch (step) {
      case TurnStep::PlayerTurn:
        step = PlayerTurn();
        break;
      case TurnStep::ComputerTurn:
        step = RunComputerTurn();
        break;
      default:
        return Finish(step);
    }
  }
}

}  // namespace marlo::game
