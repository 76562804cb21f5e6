// Turns what a terminal sends for a key into the key as the PC keyboard delivered it: one byte
// for an ordinary character, or a zero byte followed by the scan code for an extended key.
// Known sequences: the arrows, Home and F1-F10 in their xterm, VT220 and Linux-console forms,
// and Alt with a letter (ESC and the letter, either case). A lone ESC is the Escape key once
// kEscapeTimeMs have passed without the rest of a sequence; DEL (127, today's Backspace key) is
// Backspace (8); UTF-8 characters become their code page 437 code.
//
// The decoder is pure: the caller keeps the bytes read so far and hands in how long ago the
// first of them arrived, so the decision to stop waiting for the rest of a sequence is the
// caller's clock, not the decoder's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marlo::platform {

inline constexpr int kEscapeTimeMs = 50;

// PC scan codes of the extended keys the door acts on.
enum ScanCode : unsigned char {
  kScanAltX = 0x2D,
  kScanAltN = 0x31,
  kScanF1 = 0x3B,
  kScanF2 = 0x3C,
  kScanF3 = 0x3D,
  kScanF4 = 0x3E,
  kScanF5 = 0x3F,
  kScanF6 = 0x40,
  kScanF7 = 0x41,
  kScanF8 = 0x42,
  kScanF9 = 0x43,
  kScanF10 = 0x44,
  kScanHome = 0x47,
  kScanUp = 0x48,
  kScanLeft = 0x4B,
  kScanRight = 0x4D,
  kScanDown = 0x50,
};

enum class KeyMatch {
  Complete,  // the first Length bytes are Key
  NoMatch,   // the first Length bytes are no key the door knows (an unknown sequence): drop them
  Partial,   // the bytes begin a sequence that is not complete yet: wait for more
};

struct KeyDecode {
  KeyMatch Match = KeyMatch::NoMatch;
  std::size_t Length = 0;
  std::string Key;  // with Complete: one byte, or a zero byte and the scan code
};

// Decodes the first key of `bytes`, which arrived elapsedMs ago. An empty input is a Partial of
// length 0. A Partial at or past kEscapeTimeMs is never returned: the ESC is then the Escape key
// (and an unfinished UTF-8 character is dropped).
KeyDecode DecodeKey(std::string_view bytes, int elapsedMs);

// The extended key with a scan code, as a two-byte key.
std::string ExtendedKey(unsigned char scanCode);

}  // namespace marlo::platform
