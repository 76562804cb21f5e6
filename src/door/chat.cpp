#include "door/chat.h"

#include <string>

#include "bbs/caller_state.h"
#include "bbs/drop_time.h"
#include "door/framework_state.h"
#include "door/input.h"
#include "door/output.h"
#include "door/status_line.h"
#include "door/sysop_break.h"
#include "door/time_of_day.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/text_number.h"

namespace marlo::door {

void SysopChat() {
  bbs::CallerState& c = bbs::Caller();
  const std::int16_t localDisplay = c.LocalDisplay;
  c.LocalDisplay = -1;  // the sysop always sees the chat
  const SysopBreak saved = BeginSysopBreak();

  ClearScreen(0);
  platform::ClockTime start = platform::ClockNow();
  PutText("Sysop CHAT active at " + bbs::ClockHhMm(start), 15,
          {.Row = c.CursorRow, .Col = c.CursorCol, .NewLine = true});
  Framework().ChatActive = 1;
  c.CursorRow = 3;
  c.CursorCol = 1;
  for (;;) {
    platform::ConsoleGotoXY(c.CursorRow, c.CursorCol);
    if (c.LastInput == "\x1B") break;
    GetKey({.EchoFg = 10, .AutoReturn = true, .PromptFg = 11, .Echo = true});
  }

  c.LastInput.clear();
  NewLines(2);
  platform::ClockTime end = platform::ClockNow();
  PutText("Sysop CHAT ended at " + bbs::ClockHhMm(end), 15,
          {.Row = c.CursorRow, .Col = c.CursorCol, .NewLine = true});
  // The chat's time is given back, a chat across midnight included.
  int minutes = MinutesSince(bbs::MinuteOfDay(start), bbs::MinuteOfDay(end));
  c.MinutesDeducted = platform::SaturatedInt16(std::int64_t{c.MinutesDeducted} - minutes);
  StatusLine();

  Framework().ChatActive = 0;
  c.LocalDisplay = localDisplay;
  if (localDisplay == 0) {
    platform::ConsoleSetColour(7, 0);
    platform::ConsoleSetWindow(1, platform::kScreenRows);
    platform::ConsoleClearWindow();
  }
  EndSysopBreak(saved);
}

}  // namespace marlo::door
