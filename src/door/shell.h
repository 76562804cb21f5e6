// The sysop's shell (F5): the sysop's own login shell on the local terminal, in its normal mode,
// while the caller waits. The door neither reads the line nor watches the time meanwhile; the
// wait does not count as the caller's inactivity.
//
// F5 is one of the sysop's keys that work only when the sysop has said the door's terminal is
// theirs (sysop_keys.h): otherwise a BBS that hands the caller's pseudo-terminal over as the
// door's standard input and output would give the caller a shell on the BBS machine for one key.
#pragma once

#include <string>

namespace marlo::door {

void SysopShell();

// The shell to run: $SHELL when set, else the user's login shell from the password file, else
// /bin/sh.
std::string SysopShellPath();

}  // namespace marlo::door
