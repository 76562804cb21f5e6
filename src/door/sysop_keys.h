// The sysop's keys. GetKey offers the code of every key of the local keyboard here; keys from
// the caller's line never come here.
//
//   Up / Down      five minutes more / less for the caller     Home  status line <-> key help
//   Right / Left   security level up / down                     F3    printer flag
//   F4  page bell flag        F5  shell                         F7    caller alarm flag
//   F8  back to the BBS now   F9  local display off / on        F10   chat with the caller
//   Alt-X / Alt-N  PCBoard's sysop flag "X" / "N" (PCBoard drop files only)
//   Escape         ends the chat (only while it runs)
//
// The keys are powers over the caller, the BBS and the machine, and the door cannot know who
// sits at the terminal it takes for the sysop's: a BBS that hands the caller's pseudo-terminal
// over as the door's standard input and output (a drop file naming port 0, with MARLO_LINE
// unset) makes the caller that terminal's keyboard. So the time and level keys, the BBS's flags
// (F3, F4, F7, Alt-X, Alt-N), the shell (F5), the hang-up (F8) and the chat (F10) work only when
// the sysop has said the terminal is theirs (SysopKeysAllowed); Home and F9, which change only
// the local screen, always work, and the key help lists only the keys that work.
#pragma once

namespace marlo::door {

// Whether the door's environment says the terminal is the sysop's: MARLO_SYSOP_KEYS=1, or
// MARLO_SYSOP_SHELL=1, the older name from when the setting turned on F5 alone. Each value is
// null when unset; only "1" counts.
bool SysopKeysAllowed(const char* keys, const char* shell);

enum class SysopKeyOutcome {
  None,      // the key was acted on, or is not a sysop key
  EndInput,  // the GetKey that took the key ends at once (LastInput is set)
};

SysopKeyOutcome ApplySysopKey(int code);

}  // namespace marlo::door
