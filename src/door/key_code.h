// Key codes: how the door names a key, local or remote. A key's text is one byte for an ordinary
// character, or a zero byte and the PC scan code for an extended key of the local keyboard; its
// code is the first two bytes of that text, padded with zero bytes, low byte first. So an
// ordinary character keeps its own code (1..255) and an extended key is its scan code x 256.
#pragma once

#include <string_view>

#include "platform/key_decoder.h"

namespace marlo::door {

// The code of an extended key: its scan code in the high byte.
constexpr int ExtendedKeyCode(platform::ScanCode scan) { return scan << 8; }

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
// Today's terminals send DEL for the Backspace key.
inline constexpr int kKeyDelete = 127;

inline constexpr int kKeyAltX = ExtendedKeyCode(platform::kScanAltX);
inline constexpr int kKeyAltN = ExtendedKeyCode(platform::kScanAltN);
inline constexpr int kKeyF3 = ExtendedKeyCode(platform::kScanF3);
inline constexpr int kKeyF4 = ExtendedKeyCode(platform::kScanF4);
inline constexpr int kKeyF5 = ExtendedKeyCode(platform::kScanF5);
inline constexpr int kKeyF7 = ExtendedKeyCode(platform::kScanF7);
inline constexpr int kKeyF8 = ExtendedKeyCode(platform::kScanF8);
inline constexpr int kKeyF9 = ExtendedKeyCode(platform::kScanF9);
inline constexpr int kKeyF10 = ExtendedKeyCode(platform::kScanF10);
inline constexpr int kKeyHome = ExtendedKeyCode(platform::kScanHome);
inline constexpr int kKeyUp = ExtendedKeyCode(platform::kScanUp);
inline constexpr int kKeyLeft = ExtendedKeyCode(platform::kScanLeft);
inline constexpr int kKeyRight = ExtendedKeyCode(platform::kScanRight);
inline constexpr int kKeyDown = ExtendedKeyCode(platform::kScanDown);

int KeyCode(std::string_view keyText);

}  // namespace marlo::door
