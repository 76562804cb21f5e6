// The sysop's terminal while the console draws on it: raw mode in, and a way back to the mode it
// had that works from every exit of the program, a fatal signal's handler included.
#pragma once

namespace marlo::platform {

// Remembers the terminal mode of inFd and puts it in raw mode (no echo, no line editing, no
// signal keys, 8-bit). outFd is where the restoring sequences go. False when inFd is not a
// terminal. The first call also installs the restoring handlers of the fatal signals.
bool TerminalEnterRaw(int inFd, int outFd);

// Puts the remembered mode back and resets what the console changed on the screen (scrolling
// region, colours, hidden cursor). Leaving, the status rows are cleared and the cursor left on
// their first row (TerminalSetLeaveRow) so the last text area stays readable; for a shell the
// screen is cleared. Does nothing when the terminal is not in raw mode. Async-signal-safe.
void TerminalRestore(bool forShell = false);

// The terminal's row where the status rows begin, as the console draws them now (24 on a
// terminal of 25 rows or more, 23 on one of 24).
void TerminalSetLeaveRow(int row);

bool TerminalIsRaw();

}  // namespace marlo::platform
