// The state of the card table: the visit's game clock and table options, set once by the main
// sequence, and the cards of the game in progress, dealt afresh for every game.
#pragma once

#include <cstdint>

#include "game/deal.h"

namespace marlo::game {

struct GameState {
  // Game clock.
  std::int16_t GameTimeLimit = 0;    // minutes the visit's games may run
  std::int16_t GameStartMinute = 0;  // minute of the day at which the clock started
  std::int16_t GameMinutesLeft = 0;  // 0..99, shown on the table

  // The message centre is offered (configuration line 37): the menu's last row and the M key.
  bool MessageCentreOn = false;

  // The whole table has been drawn in this visit, so a later game only needs fresh card backs.
  bool TableDrawn = false;

  // The game in progress.
  GameCards Cards{};
};

// The one table of the process.
GameState& Game();
void ResetGame();

}  // namespace marlo::game
