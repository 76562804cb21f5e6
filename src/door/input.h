// All input of the door, from the caller's line and the sysop's keyboard, comes through GetKey.
// While it waits it keeps the door's limits (CheckTime), watches the carrier, refreshes the
// status line every 30 seconds and hands the sysop's keys to the sysop key table. Bytes from
// the caller are only ever characters: nothing the caller sends reaches a sysop key.
#pragma once

#include <cstdint>
#include <string_view>

namespace marlo::door {

// Reads a key or a line into the caller state's LastInput.
//   maxLength   the most characters the answer may have; 0 = no limit
//   timeoutSeconds  give up after this many seconds (LastInput "-1", no line end, and
//               Framework().InputTimedOut set); 0 = never;
//               the sign is ignored
//   echoFg, echoBg  colours of the echo
//   autoReturn  1: the call ends as soon as maxLength characters are typed; otherwise a full
//               answer only rings the bell until Enter
//   prompt ...  a text shown first, with colour codes, at promptRow/promptCol (0 = the output
//               position)
//   echo        1: typed characters are shown, long answers wrap at their last blank
// A normal end ends the line (unless a prompt asked to skip that) and leaves the whole answer,
// wrapped lines joined, in LastInput. The sysop's Escape during a chat ends it at once with
// LastInput the escape character.
void GetKey(int maxLength, std::int32_t timeoutSeconds, int echoFg, int echoBg, int autoReturn,
            std::string_view prompt, int promptFg, int promptBg, int promptRow, int promptCol,
            int echo);

// GetKey's settings by name, in the same order, each 0 (or empty, or off) unless set:
//   GetKey({.MaxLength = 1, .TimeoutSeconds = 5, .EchoFg = 7, .AutoReturn = true, .Echo = true});
struct KeyRequest {
  int MaxLength = 0;
  std::int32_t TimeoutSeconds = 0;
  int EchoFg = 0;
  int EchoBg = 0;
  bool AutoReturn = false;
  std::string_view Prompt = {};
  int PromptFg = 0;
  int PromptBg = 0;
  int PromptRow = 0;
  int PromptCol = 0;
  bool Echo = false;
};
void GetKey(const KeyRequest& request);

// mode 1 empties the line's receive buffer, 2 the local keyboard, anything else both.
void ClearInput(int mode);

}  // namespace marlo::door
