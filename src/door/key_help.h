// The sysop key help on rows 24 and 25 of the local screen, in place of the status line.
#pragma once

namespace marlo::door {

// Switches rows 24 and 25 between the key help and the status line.
void KeyHelpLine();

}  // namespace marlo::door
