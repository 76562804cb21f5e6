#include "main/title_screen.h"

#include <gtest/gtest.h>

namespace marlo::mainseq {
namespace {

TEST(InstructionsOfferTest, AnswerRuleFollowsWhetherAnAnswerIsRequired) {
  using enum InstructionsChoice;
  struct Case {
    const char* Answer;
    bool Required;
    InstructionsChoice Choice;
  } cases[] = {
      {"Y", false, Show},     {"Y", true, Show},      // Y always shows them
      {"", false, GoOn},      {"", true, AskAgain},   // Enter: no unless an answer is required
      {"N", false, GoOn},     {"N", true, GoOn},      // N always goes on
      {"X", false, AskAgain}, {"X", true, AskAgain},  // anything else asks again
      {"1", false, AskAgain},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InstructionsChoiceFor(c.Answer, c.Required), c.Choice)
        << '"' << c.Answer << "\" required " << c.Required;
  }
}

}  // namespace
}  // namespace marlo::mainseq
