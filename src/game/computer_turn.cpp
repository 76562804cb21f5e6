#include "game/computer_turn.h"

#include <string>

#include "door/delay.h"
#include "game/computer_player.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/play_screen.h"
#include "session/show_text.h"

namespace marlo::game {

TurnStep RunComputerTurn() {
  if (!RunGameClock()) return TurnStep::LeaveVisit;
  ShowMinutesLeft();
  session::ShowText(std::string(15, ' '), 7, 10, 41);
  ClearMenuArea();
  ShowComputerTurnLabel();
  door::DelaySeconds(1);

  // The rule plays the whole turn at once; the table then shows it step by step. A card the
  // computer draws is not shown until it is kept or left lying.
  const ComputerTurn turn = PlayComputerTurn(Game().Cards);
  if (turn.AnnouncedTake) {
    ShowTakesDiscard();
    door::DelaySeconds(1);
  }
  if (turn.AnnouncedDraw) {
    ShowDrawsACard();
    door::DelaySeconds(2);
    if (turn.DeckEmpty) return TurnStep::Drawn;
    ShowDeckCount();
  }
  RedrawUpCardBox();
  ShowUpCard();
  return turn.Complete ? TurnStep::ComputerWins : TurnStep::PlayerTurn;
}

}  // namespace marlo::game
