// One game, from the deal to its end: the hands are dealt and tested, the table is set up, the
// two sides take turns until a hand is complete or the deck is used up, and the result is shown
// and posted.
#pragma once

namespace marlo::game {

enum class GameEnd {
  Won,
  Lost,
  Drawn,
  LeaveVisit,  // quit, or the game time is over: unscored, on to the exit sequence
};

// Plays one game after the game-start check has set it up.
GameEnd PlayGame();

// The table for a game: the whole table for the visit's first game, fresh card backs over the
// previous game's table after that (the whole table again when no game has drawn it yet); the
// score panel, the first up-card and the deck count.
void SetUpTable();

}  // namespace marlo::game
