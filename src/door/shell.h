// The sysop's shell (F5): the sysop's own login shell on the local terminal, in its normal mode,
// while the caller waits. The door neither reads the line nor watches the time meanwhile; the
// wait does not count as the caller's inactivity.
//
// The shell is off unless the door's environment holds MARLO_SYSOP_SHELL=1. The door takes its
// standard input and output for the sysop's terminal, and a BBS that hands the caller's
// pseudo-terminal over as standard input and output (with MARLO_LINE left unset) would otherwise
// give the caller a shell on the BBS machine for one key.
#pragma once

#include <string>

namespace marlo::door {

// F5: the shell when it is on; nothing at all otherwise.
void SysopShellKey();
void SysopShell();

// Whether the environment's MARLO_SYSOP_SHELL value (null when unset) turns the shell on: "1" only.
bool SysopShellAllowed(const char* value);

// The shell to run: $SHELL when set, else the user's login shell from the password file, else
// /bin/sh.
std::string SysopShellPath();

}  // namespace marlo::door
