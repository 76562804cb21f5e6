// The input framework's own flags, beside the caller state. DoorStart clears them.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace marlo::door {

struct FrameworkState {
  // Set by the prompts just before they read: the next normal end of GetKey clears it instead
  // of ending the line, so the prompt row stays where it is.
  std::int16_t SkipNextNewLine = 0;  // 1/0
  // The sysop chat is running: a local Escape ends its inner GetKey, F10 does nothing.
  std::int16_t ChatActive = 0;  // 1/0
  // Rows 24 and 25 show the sysop key help instead of the status line.
  std::int16_t KeyHelpShown = 0;  // 1/0
  // The sysop has said that the door's terminal is theirs (sysop_keys.h): the keys that act on
  // the caller, the BBS or the machine work. Off, only the local screen's own keys do.
  bool SysopKeysOn = false;
  // The visit has shown its first screen: start-up is over. A failure before it tells the caller
  // that the door is not available (error_trap.h).
  bool VisitUnderway = false;
  // The last GetKey gave up at its time-out. Its answer then reads "-1", and so does a caller
  // who typed "-1"; only this flag tells them apart.
  bool InputTimedOut = false;
  // The shared record files already reported in HINGES.ERR as ending in part of a record, so a
  // visit logs each one once however often it opens it.
  std::set<std::string> PartialRecordsLogged;
};

FrameworkState& Framework();
void ResetFramework();

}  // namespace marlo::door
