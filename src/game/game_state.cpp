#include "game/game_state.h"

namespace marlo::game {

GameState& Game() {
  static GameState state;
  return state;
}

void ResetGame() { Game() = GameState{}; }

}  // namespace marlo::game
