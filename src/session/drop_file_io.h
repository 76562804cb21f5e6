// Reading the BBS's drop file at start-up and writing it back at exit: the file work around the
// pure drop-file formats of src/bbs, in the order the BBS packages expect (PCBoard's several
// files above all).
#pragma once

#include "bbs/caller_state.h"
#include "platform/clock.h"

namespace marlo::session {

// Reads the drop file named by DropFilePath with the format its name selects. The GTUSER.BBS
// format takes two more configuration lines first. A name of no known format ends the visit
// with the configuration-error message; a missing drop file goes to the error trap after
// "Error reading System File!!".
void ReadDropFile(bbs::CallerState& caller, const platform::ClockTime& now);

// Writes the caller state back in the format it was read from (nothing for GTUSER.BBS, which
// has no writer). False when the visit has no drop file to write (DropFileType 0).
bool WriteDropFile(const bbs::CallerState& caller);

}  // namespace marlo::session
