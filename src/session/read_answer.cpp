#include "session/read_answer.h"

#include "bbs/caller_state.h"
#include "door/door_exit_hook.h"
#include "door/input.h"
#include "door/output.h"
#include "platform/text_field.h"

namespace marlo::session {
namespace {

constexpr std::string_view kTimedOut = "-1";

}  // namespace

AnswerSettings& Answers() {
  static AnswerSettings settings;
  return settings;
}

void ResetAnswers() { Answers() = AnswerSettings{}; }

std::string ReadAnswer() {
  AnswerSettings& settings = Answers();
  const bool asTyped = settings.AsTyped;
  settings.AsTyped = false;
  door::ClearInput(0);
  door::GetKey(settings.MaxLength, settings.KeyboardTimeout, settings.EchoForeground, 0, 1, "", 0,
               0, 0, 0, 1);
  std::string& answer = bbs::Caller().LastInput;
  if (answer == kTimedOut) {
    settings.TimeUpFlag = true;
    door::ClearScreen(0);
    door::CallDoorExit("Y");
  }
  if (!asTyped) answer = platform::UpperCase(answer);
  return answer;
}

}  // namespace marlo::session
