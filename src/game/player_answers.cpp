#include "game/player_answers.h"

#include "platform/text_number.h"

namespace marlo::game {

PlayerCommand PlayerCommandFor(std::string_view answer) {
  if (answer.size() != 1) return PlayerCommand::None;
  switch (answer[0]) {
    case 'D':
    case '+':
      return PlayerCommand::Draw;
    case 'T':
    case '-':
      return PlayerCommand::Take;
    case 'Q':
    case '/':
      return PlayerCommand::Quit;
    case 'R':
      return PlayerCommand::Refresh;
    case 'H':
      return PlayerCommand::Help;
    case 'S':
      return PlayerCommand::Scores;
    case 'C':
      return PlayerCommand::Colour;
    case 'M':
      return PlayerCommand::Messages;
    default:
      return PlayerCommand::None;
  }
}

DiscardChoice DiscardChoiceFor(std::string_view answer) {
  if (answer.empty()) return {DiscardChoice::Pass, 0};
  if (answer == "Q") return {DiscardChoice::Quit, 0};
  if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '6') {
    return {DiscardChoice::Swap, answer[0] - '0'};
  }
  return {DiscardChoice::AskAgain, 0};
}

int TakeChoiceFor(std::string_view answer) {
  const int n = platform::Int16FromText(answer);
  return n >= 1 && n <= 6 ? n : 0;
}

}  // namespace marlo::game
