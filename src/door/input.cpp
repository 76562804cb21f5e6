#include "door/input.h"

#include <cstdlib>
#include <string>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/caller_line.h"
#include "door/check_time.h"
#include "door/framework_state.h"
#include "door/input_line.h"
#include "door/input_wait.h"
#include "door/key_code.h"
#include "door/keyboard_flush.h"
#include "door/output.h"
#include "door/status_line.h"
#include "door/sysop_keys.h"
#include "door/time_of_day.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/signals.h"

namespace marlo::door {
namespace {

// One typed answer in progress.
class AnswerReader {
 public:
  AnswerReader(int maxLength, int echoFg, int echoBg, int autoReturn, int echo)
      : maxLength_(maxLength),
        echoFg_(echoFg),
        echoBg_(echoBg),
        autoReturn_(autoReturn == 1),
        echo_(echo == 1) {
    line_.StartCol = bbs::Caller().CursorCol;
  }

  // Applies one key's code; true when the answer is complete.
  bool Apply(int code) {
    if (code == kKeyBackspace || code == kKeyDelete) {
      Backspace();
      return false;
    }
    if (code == kKeyEnter) return true;
    if (code >= 32 && code < kKeyDelete) return Type(static_cast<char>(code));
    return false;
  }

  std::string Result() const { return line_.Result(); }
  bool HasWrapped() const { return !line_.Wrapped.empty(); }

 private:
  bool Full() const {
    return maxLength_ > 0 && line_.Length() >= static_cast<std::size_t>(maxLength_);
  }

  bool Type(char ch) {
    bbs::CallerState& c = bbs::Caller();
    c.LastActivity = bbs::SecondOfDay();
    if (!autoReturn_ && Full()) {
      RingBell();
      return false;
    }
    if (echo_) PutText(std::string_view(&ch, 1), echoFg_, {.Background = echoBg_});
    line_.Text += ch;
    // Without echo the output position does not follow the typing, so nothing wraps.
    if (echo_) {
      if (std::optional<WrapStep> wrap = WrapAfterEcho(line_, c.CursorCol)) {
        c.CursorCol = static_cast<std::int16_t>(wrap->TailCol);
        PutText(std::string(wrap->Tail.size(), ' '), echoFg_,
                {.Background = echoBg_, .Row = c.CursorRow, .Col = c.CursorCol, .NewLine = true});
        PutText(wrap->Tail, echoFg_,
                {.Background = echoBg_, .Row = c.CursorRow, .Col = c.CursorCol});
      }
    }
    c.LastInput = line_.Text;
    return autoReturn_ && Full();
  }

  void Backspace() {
    bbs::CallerState& c = bbs::Caller();
    BackspaceStep step = EraseLast(line_, c.CursorRow, c.CursorCol);
    c.LastInput = line_.Text;
    // Without echo nothing was shown, so nothing on the screen is taken back.
    if (!echo_) return;
    if (step.Kind == BackspaceKind::EraseChar) {
      c.CursorRow = static_cast<std::int16_t>(step.Row < 1 ? 1 : step.Row);
      c.CursorCol = static_cast<std::int16_t>(step.Col);
      if (bbs::LocalShown(c)) {
        platform::ConsolePutCell(c.CursorRow, c.CursorCol, platform::Cell{' ', 0x07});
        platform::ConsoleGotoXY(c.CursorRow, c.CursorCol);
      }
      if (bbs::CallerOnLine(c)) bbs::ComSendString("\b \b");
    } else if (step.Kind == BackspaceKind::Unwrap) {
      MoveOutputTo(step.Row, step.Col);
    }
  }

  InputLine line_;
  int maxLength_;
  int echoFg_;
  int echoBg_;
  bool autoReturn_;
  bool echo_;
};

// The next key of this pass: a local key wins; the caller's byte waits in the line's buffer for
// the next pass, so neither side's key is lost. code 0: none.
struct Key {
  int Code = 0;
  bool Local = false;
};

Key TakeKey() {
  bbs::CallerState& c = bbs::Caller();
  // SIGHUP or SIGTERM ends a local visit the same way: the BBS is taking the node down.
  if ((bbs::CallerOnLine(c) && bbs::ComCarrierLost() != 0) || platform::HangupSignalled())
    OnCarrierLoss();
  std::string local = platform::ConsoleReadKey();
  if (!local.empty()) return {KeyCode(local), true};
  if (!bbs::CallerOnLine(c)) return {};
  int remote = bbs::ComReadChar();
  // A FOSSIL driver's line noise came through as "*".
  if (c.UseFossil == 1 && remote == '*') remote = 0;
  return {remote, false};
}

bool InputWaiting() { return bbs::CallerOnLine(bbs::Caller()) && bbs::ComCharReady() != 0; }

}  // namespace

void GetKey(int maxLength, std::int32_t timeoutSeconds, int echoFg, int echoBg, int autoReturn,
            std::string_view prompt, int promptFg, int promptBg, int promptRow, int promptCol,
            int echo) {
  bbs::CallerState& c = bbs::Caller();
  platform::ConsoleShowCursor(true);
  c.LastInput.clear();
  Framework().InputTimedOut = false;
  c.LastActivity = bbs::SecondOfDay();
  const std::int32_t callStart = c.LastActivity;
  const std::int64_t timeout = std::llabs(static_cast<long long>(timeoutSeconds));
  PutText(prompt, promptFg,
          {.Background = promptBg, .Row = promptRow, .Col = promptCol, .Codes = true});
  // The answer begins where the prompt left the output position.
  AnswerReader reader(maxLength, echoFg, echoBg, autoReturn, echo);
  // The second in which the status line was last refreshed: once per 30-second step, even
  // when the loop sleeps from one step straight into the next.
  std::int32_t statusSecond = -1;

  for (;;) {
    CheckTime();
    std::int32_t second = bbs::SecondOfDay();
    if (second % kStatusStepSeconds == 0 && second != statusSecond) {
      StatusLine();
      statusSecond = second;
    }

    Key key = TakeKey();
    if (reader.Apply(key.Code)) {
      FrameworkState& f = Framework();
      if (f.SkipNextNewLine == 1) {
        f.SkipNextNewLine = 0;
      } else {
        NewLines(1);
      }
      if (reader.HasWrapped()) c.LastInput = reader.Result();
      return;
    }
    if (key.Local) {
      c.LastActivity = bbs::SecondOfDay();
      if (ApplySysopKey(key.Code) == SysopKeyOutcome::EndInput) return;
    }
    std::int32_t now = bbs::SecondOfDay();
    if (timeout != 0 && SecondsSince(callStart, now) > timeout) {
      c.LastInput = "-1";
      Framework().InputTimedOut = true;
      return;
    }
    if (key.Code != 0 || InputWaiting()) continue;

    platform::ClockTime clock = platform::ClockNow();
    DutyClock duty;
    duty.Second = SecondOfDayOf(clock);
    duty.MsToNextSecond = 1000 - clock.Millisecond;
    duty.Idle = SecondsSince(c.LastActivity, duty.Second);
    duty.Elapsed = SecondsSince(callStart, duty.Second);
    duty.Timeout = timeout;
    duty.RefreshWindows = PortRefreshApplies();
    WaitForInput(MsUntilNextDuty(duty), bbs::CallerOnLine(c));
  }
}

void GetKey(const KeyRequest& r) {
  GetKey(r.MaxLength, r.TimeoutSeconds, r.EchoFg, r.EchoBg, r.AutoReturn ? 1 : 0, r.Prompt,
         r.PromptFg, r.PromptBg, r.PromptRow, r.PromptCol, r.Echo ? 1 : 0);
}

void ClearInput(int mode) {
  if (mode != 2) bbs::ComPurgeInput();
  if (mode != 1) FlushKeyboard();
}

}  // namespace marlo::door
