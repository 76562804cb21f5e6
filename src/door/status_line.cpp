#include "door/status_line.h"

#include "bbs/caller_state.h"

namespace marlo::door {

// Only the time update so far: drawing rows 24 and 25 arrives with the sysop keys.
void StatusLine() { bbs::UpdateCallerTime(); }

}  // namespace marlo::door
