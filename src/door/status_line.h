// The sysop's status line on rows 24 and 25 of the local screen.
#pragma once

namespace marlo::door {

// Brings the caller's time fields up to date and redraws the status line.
void StatusLine();

}  // namespace marlo::door
