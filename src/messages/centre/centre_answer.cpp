#include "messages/centre/centre_answer.h"

#include "session/read_answer.h"

namespace marlo::messages {
namespace {

// Puts the one-key answer back when it goes out of scope.
class LongAnswer {
 public:
  LongAnswer(int maxLength, int echoFg, bool asTyped) {
    session::AnswerSettings& settings = session::Answers();
    settings.MaxLength = maxLength;
    settings.EchoForeground = echoFg;
    settings.AsTyped = asTyped;
  }
  ~LongAnswer() {
    session::AnswerSettings& settings = session::Answers();
    settings.MaxLength = session::AnswerSettings{}.MaxLength;
    settings.EchoForeground = session::AnswerSettings{}.EchoForeground;
  }
  LongAnswer(const LongAnswer&) = delete;
  LongAnswer& operator=(const LongAnswer&) = delete;
};

}  // namespace

std::string AskText(int maxLength, int echoFg, bool asTyped) {
  const LongAnswer settings(maxLength, echoFg, asTyped);
  return session::ReadAnswer();
}

}  // namespace marlo::messages
