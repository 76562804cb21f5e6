// The play screen's colour command: colour on or off for the caller, remembered in the record.
#pragma once

namespace marlo::records {

// Flips the caller state's ColourMode and stores it as the record's ColourPref, in one exclusive
// hold of the player file.
void TogglePlayerColour();

}  // namespace marlo::records
