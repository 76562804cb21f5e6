// The sysop's keys. GetKey offers the code of every key of the local keyboard here; keys from
// the caller's line never come here.
//
//   Up / Down      five minutes more / less for the caller     Home  status line <-> key help
//   Right / Left   security level up / down                     F3    printer flag
//   F4  page bell flag        F5  shell                         F7    caller alarm flag
//   F8  back to the BBS now   F9  local display off / on        F10   chat with the caller
//   Alt-X / Alt-N  PCBoard's sysop flag "X" / "N" (PCBoard drop files only)
//   Escape         ends the chat (only while it runs)
#pragma once

namespace marlo::door {

enum class SysopKeyOutcome {
  None,      // the key was acted on, or is not a sysop key
  EndInput,  // the GetKey that took the key ends at once (LastInput is set)
};

SysopKeyOutcome ApplySysopKey(int code);

}  // namespace marlo::door
