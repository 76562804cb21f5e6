// Door exit: the one way a visit ends normally. It says goodbye, writes the caller state back
// into the drop file in the format it was read from (so the BBS sees the caller's time), hangs
// up when asked to end the call, and ends the program with the status the BBS expects.
#pragma once

#include <string_view>

namespace marlo::session {

// mode, upper-cased: "Y" shows the goodbye lines, "G" ends the call (hang-up, exit status 1 or
// 62), anything else ("N") returns to the BBS without goodbye. Does not return: it unwinds the
// program with ProgramExit.
[[noreturn]] void DoorExit(std::string_view mode);

// DoorExit as the framework's exit handler (installed by DoorStart).
void DoorExitHandler(std::string_view mode);

// A failure the visit survived (the line did not open in FOSSIL mode), logged by DoorExit.
void NotePendingError(int errorNumber, int location);

}  // namespace marlo::session
