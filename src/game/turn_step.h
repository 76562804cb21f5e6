// What comes after a step of the game: the other side's turn, one of the three game ends, or
// leaving the game for the visit's exit sequence (quit, or the game time used up).
#pragma once

namespace marlo::game {

enum class TurnStep { PlayerTurn, ComputerTurn, PlayerWins, ComputerWins, Drawn, LeaveVisit };

}  // namespace marlo::game
