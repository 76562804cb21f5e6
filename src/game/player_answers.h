// What the player's single-key answers mean on the table. Answers arrive upper-cased; Enter alone
// is the empty answer.
#pragma once

#include <string_view>

namespace marlo::game {

enum class PlayerCommand {
  None,      // empty or not a command letter: ask again
  Draw,      // D or +
  Take,      // T or -
  Quit,      // Q or /
  Refresh,   // R
  Help,      // H
  Scores,    // S
  Colour,    // C
  Messages,  // M
};

PlayerCommand PlayerCommandFor(std::string_view answer);

// The answer after a draw (or to the first up-card when the player begins).
struct DiscardChoice {
  enum Kind { Pass, Quit, Swap, AskAgain } What = AskAgain;
  int CardNumber = 0;  // 1..6 for Swap
};
DiscardChoice DiscardChoiceFor(std::string_view answer);

// The answer after "T": the card number 1..6, or 0 to ask again. The take cannot be cancelled.
int TakeChoiceFor(std::string_view answer);

}  // namespace marlo::game
