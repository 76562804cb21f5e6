#include "session/read_answer.h"

#include "bbs/caller_state.h"
#include "door/door_exit_hook.h"
#include "door/framework_state.h"
#include "door/input.h"
#include "door/output.h"
#include "platform/text_field.h"

namespace marlo::session {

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
  door::GetKey({.MaxLength = settings.MaxLength,
                .TimeoutSeconds = settings.KeyboardTimeout,
                .EchoFg = settings.EchoForeground,
                .AutoReturn = true,
                .Echo = true});
  std::string& answer = bbs::Caller().LastInput;
  // The time-out, not the text: a caller may type "-1" as a name or in a note.
  if (door::Framework().InputTimedOut) {
    settings.TimeUpFlag = true;
    door::ClearScreen(0);
    door::CallDoorExit("Y");
  }
  if (!asTyped) answer = platform::UpperCase(answer);
  return answer;
}

}  // namespace marlo::session
