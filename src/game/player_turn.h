// The player's turn: draw from the deck or take the up-card, in both cases with the choice of a
// card to put in its place; or one of the commands that leave the cards alone (refresh, help,
// scores, colour, message centre, quit).
#pragma once

#include <string_view>

#include "game/turn_step.h"

namespace marlo::game {

// The instructions, shown by the help command and offered at the start of a visit.
inline constexpr std::string_view kInstructionsFile = "MARLO.INS";

// The turn from its start; the table is already on screen.
TurnStep PlayerTurn();

// The choice after a card was drawn, and the player's whole first move when the player begins
// (the first up-card in the role of the drawn card): a card number to exchange, Enter to pass,
// Q to quit.
TurnStep DiscardPrompt();

}  // namespace marlo::game
