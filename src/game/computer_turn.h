// The computer's turn on the table, paced by fixed pauses and two blinking messages so the
// caller can follow it: 1 second after the turn label, 1 after "Takes Discard", 2 after "Draws a
// Card" and 1 while the up-card box is turned over.
#pragma once

#include "game/turn_step.h"

namespace marlo::game {

TurnStep RunComputerTurn();

}  // namespace marlo::game
