#include "door/key_help.h"

#include "bbs/caller_state.h"
#include "door/framework_state.h"
#include "door/status_line.h"
#include "door/status_rows.h"

namespace marlo::door {

void KeyHelpLine() {
  FrameworkState& f = Framework();
  const bbs::CallerState& c = bbs::Caller();
  if (f.KeyHelpShown == 0) {
    f.KeyHelpShown = 1;
    if (bbs::LocalShown(c)) ShowStatusRows(KeyHelpRows(c));
  } else {
    f.KeyHelpShown = 0;
    if (bbs::LocalShown(c)) StatusLine();
  }
}

}  // namespace marlo::door
