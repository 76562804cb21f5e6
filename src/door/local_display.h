// Switching the local display off and on (the sysop's F9). While it is off nothing is written
// to the local screen and the status line is not drawn; the caller sees no change.
#pragma once

namespace marlo::door {

void ToggleLocalDisplay();

}  // namespace marlo::door
