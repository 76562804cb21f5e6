#include "door/local_display.h"

#include "bbs/caller_state.h"
#include "door/status_line.h"
#include "platform/console.h"

namespace marlo::door {

void ToggleLocalDisplay() {
  bbs::CallerState& c = bbs::Caller();
  platform::ConsoleSetWindow(1, platform::kScreenRows);
  if (bbs::LocalShown(c)) {
    c.LocalDisplay = 0;
    platform::ConsoleSetColour(7, 0);
    platform::ConsoleShowCursor(false);
    platform::ConsoleGotoXY(1, 1);
    platform::ConsoleClearWindow();
    return;
  }
  // Back on: the text area stays empty until the door writes again; only the status line is
  // drawn at once.
  c.LocalDisplay = -1;
  platform::ConsoleSetWindow(1, platform::kTextRows);
  platform::ConsoleSetColour(7, 0);
  platform::ConsoleShowCursor(true);
  platform::ConsoleGotoXY(1, 1);
  StatusLine();
}

}  // namespace marlo::door
