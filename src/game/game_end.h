// The three ends of a game, shown in the result area of the table. A won or lost game turns the
// computer's cards over and posts its points to the player's record; a drawn one leaves both the
// cards and the score alone.
#pragma once

namespace marlo::game {

void PlayerWins();
void ComputerWins();
void GameDrawn();

// Adds GamePoints to the player's record (never below 0) and rebuilds the standings.
void RecordPoints();

}  // namespace marlo::game
