// The sixteen PC colours the door's colour numbers name, as a VGA text screen shows them: what
// the door looks like wherever it is drawn outside a terminal (the web page of the standings,
// the pictures of its screens).
#pragma once

#include <array>
#include <cstdint>

namespace marlo::platform {

struct Rgb {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
};

// By colour number: 0-7 the dark half (7 light grey, 6 brown rather than dark yellow, as VGA
// shows it), 8-15 the bright half.
inline constexpr std::array<Rgb, 16> kPcColours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

}  // namespace marlo::platform
