#include "door/status_line.h"

#include "bbs/caller_state.h"
#include "door/framework_state.h"
#include "door/status_rows.h"
#include "platform/clock.h"

namespace marlo::door {

void StatusLine() {
  bbs::UpdateCallerTime();
  const bbs::CallerState& c = bbs::Caller();
  if (!bbs::LocalShown(c)) return;
  Framework().KeyHelpShown = 0;
  ShowStatusRows(StatusLineRows(c, platform::ClockNow()));
}

}  // namespace marlo::door
