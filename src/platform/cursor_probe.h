// The start-up probe of MARLO_CHARSET=auto. The door sends a carriage return, one character in
// UTF-8 (two bytes) and a cursor-position request (ESC[6n); a terminal answers ESC[row;colR. A
// UTF-8 terminal shows one character and answers column 2; a code page 437 (or any 8-bit)
// terminal shows two and answers column 3. No answer at all also means code page 437. The door
// then erases what it sent.
//
// The answer comes in among the caller's keys. CursorAnswerFilter takes it out of the input
// (once, whenever it comes, even after the door has stopped waiting for it) and passes every
// other byte on, so the answer never reaches the game as typed keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/caller_charset.h"

namespace marlo::platform {

inline constexpr std::string_view kCursorProbe = "\r\xC3\xA9\x1B[6n";
inline constexpr std::string_view kCursorProbeErase = "\r\x1B[K";
// How long the door waits for the answer.
inline constexpr int kCursorProbeWaitMs = 1000;

struct CursorPosition {
  int Row = 0;
  int Col = 0;
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

struct CursorAnswerFilter {
  bool Armed = false;  // an answer is still to come
  std::string Held;    // the start of what may be the answer
  std::optional<CursorPosition> Answer;
};

// Feeds bytes from the caller; appends to `keys` what is not the answer. While armed, the start
// of a possible answer is held back until it is complete (taken out, disarming the filter) or
// cannot be one (passed on).
void FilterCursorAnswer(CursorAnswerFilter& filter, std::string_view bytes, std::string& keys);

// The caller's character set from the probe's answer.
CallerCharset CharsetFromProbe(const std::optional<CursorPosition>& answer);

}  // namespace marlo::platform
