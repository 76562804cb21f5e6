// Key codes: how the door names a key, local or remote. A key's text is one byte for an ordinary
// character, or a zero byte and the PC scan code for an extended key of the local keyboard; its
// code is the first two bytes of that text, padded with zero bytes, low byte first. So an
// ordinary character keeps its own code (1..255) and an extended key is its scan code x 256.
#pragma once

#include <string_view>

namespace marlo::door {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
// Today's terminals send DEL for the Backspace key.
inline constexpr int kKeyDelete = 127;

inline constexpr int kKeyAltX = 0x2D00;
inline constexpr int kKeyAltN = 0x3100;
inline constexpr int kKeyF3 = 0x3D00;
inline constexpr int kKeyF4 = 0x3E00;
inline constexpr int kKeyF5 = 0x3F00;
inline constexpr int kKeyF7 = 0x4100;
inline constexpr int kKeyF8 = 0x4200;
inline constexpr int kKeyF9 = 0x4300;
inline constexpr int kKeyF10 = 0x4400;
inline constexpr int kKeyHome = 0x4700;
inline constexpr int kKeyUp = 0x4800;
inline constexpr int kKeyLeft = 0x4B00;
inline constexpr int kKeyRight = 0x4D00;
inline constexpr int kKeyDown = 0x5000;

int KeyCode(std::string_view keyText);

}  // namespace marlo::door
