#include "door/check_time.h"

#include "bbs/caller_state.h"
#include "door/caller_line.h"
#include "door/delay.h"
#include "door/door_exit_hook.h"
#include "door/output.h"
#include "door/time_of_day.h"
#include "platform/console.h"

namespace marlo::door {

std::string InactivityMessage(std::int32_t limitSeconds) {
  return "Keyboard timeout after " + std::to_string(limitSeconds / 60) + "." +
         std::to_string(limitSeconds % 60 * 100 / 60) + " minutes . . .";
}

bool InPortRefreshWindow(std::int32_t idle) {
  return (idle >= 50 && idle <= 55) || (idle >= 110 && idle <= 115);
}

bool PortRefreshApplies() {
  const bbs::CallerState& c = bbs::Caller();
  return !(c.LocalMode == 1 && c.ConnectBaud == "LOCAL") && CallerLineCanReopen();
}

void CheckTime() {
  bbs::CallerState& c = bbs::Caller();
  if (c.LastActivity < 1) c.LastActivity = bbs::SecondOfDay();
  std::int32_t idle = SecondsSince(c.LastActivity, bbs::SecondOfDay());
  if (idle > kInactivityLimitSeconds) {
    NewLines(2);
    PutText(InactivityMessage(kInactivityLimitSeconds), 12,
            {.Beep = true, .NewLine = true, .Centre = true});
    DelaySeconds(3);
    CallDoorExit("Y");
  }
  if (c.MinutesLeft < kExpiredBelowMinutes) {
    NewLines(1);
    PutText("Sorry, but your time has expired!", 12,
            {.Beep = true, .NewLine = true, .Centre = true});
    CallDoorExit("Y");
  }
  if (bbs::LocalShown(c)) platform::ConsoleGotoXY(c.CursorRow, c.CursorCol);
  if (InPortRefreshWindow(idle) && PortRefreshApplies()) RefreshCallerLine();
}

}  // namespace marlo::door
