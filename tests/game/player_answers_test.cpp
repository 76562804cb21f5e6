/*
 * Checks how typed answers become moves: a command letter at the player's turn, the answer to the
 * discard question and the card number given when taking. Each table pairs an answer with its
 * expected result, so unexpected input is shown to fall through to None, AskAgain or 0.
 */
#include "game/player_answers.h"

#include <gtest/gtest.h>

namespace marlo::game {
namespace {

// Draw, Take and Quit each have a symbol besides their letter; only a single upper-case character
// is recognised, so empty, lower-case, two-letter and digit answers give None.
TEST(PlayerAnswersTest, CommandLetters) {
  struct Case {
    const char* Answer;
    PlayerCommand Command;
  } cases[] = {
      {"D", PlayerCommand::Draw},    {"+", PlayerCommand::Draw},     {"T", PlayerCommand::Take},
      {"-", PlayerCommand::Take},    {"Q", PlayerCommand::Quit},     {"/", PlayerCommand::Quit},
      {"R", PlayerCommand::Refresh}, {"H", PlayerCommand::Help},     {"S", PlayerCommand::Scores},
      {"C", PlayerCommand::Colour},  {"M", PlayerCommand::Messages}, {"", PlayerCommand::None},
      {"X", PlayerCommand::None},    {"d", PlayerCommand::None},  // answers come upper-cased
      {"DT", PlayerCommand::None},   {"1", PlayerCommand::None},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerCommandFor(c.Answer), c.Command) << c.Answer;
}

// An empty answer passes, Q quits and 1 to 6 swap that card; anything else, such as 0, 7, D or /,
// asks again with CardNumber 0.
TEST(PlayerAnswersTest, DiscardAnswers) {
  struct Case {
    const char* Answer;
    DiscardChoice::Kind What;
    int Card;
  } cases[] = {
      {"", DiscardChoice::Pass, 0},      {"Q", DiscardChoice::Quit, 0},
      {"1", DiscardChoice::Swap, 1},     {"6", DiscardChoice::Swap, 6},
      {"0", DiscardChoice::AskAgain, 0}, {"7", DiscardChoice::AskAgain, 0},
      {"D", DiscardChoice::AskAgain, 0}, {"/", DiscardChoice::AskAgain, 0},
  };
  for (const Case& c : cases) {
    const DiscardChoice choice = DiscardChoiceFor(c.Answer);
    EXPECT_EQ(choice.What, c.What) << c.Answer;
    EXPECT_EQ(choice.CardNumber, c.Card) << c.Answer;
  }
}

// A card number 1 to 6 comes back as is; every other answer here, empty and Q included, gives 0.
TEST(PlayerAnswersTest, TakeAnswers) {
  struct Case {
    const char* Answer;
    int Card;
  } cases[] = {{"", 0}, {"Q", 0}, {"0", 0}, {"7", 0}, {"1", 1}, {"6", 6}, {"-", 0}};
  for (const Case& c : cases) EXPECT_EQ(TakeChoiceFor(c.Answer), c.Card) << c.Answer;
}

}  // namespace
}  // namespace marlo::game
