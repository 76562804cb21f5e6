// CRC-32 (the polynomial of zip and Ethernet, reflected, 0xEDB88320), for the league packets'
// check that nothing was changed or cut in transit.
#pragma once

#include <cstdint>
#include <span>

#include "platform/record_codec.h"

namespace marlo::sysop {

// The CRC of `bytes` continued from `crc` (0 to start).
std::uint32_t Crc32(std::span<const platform::Byte> bytes, std::uint32_t crc = 0);

}  // namespace marlo::sysop
