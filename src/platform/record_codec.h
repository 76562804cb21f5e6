// Field codecs for the door's fixed-size binary records: integers little-endian, reals as 8-byte
// IEEE doubles little-endian, texts single-byte, left-aligned, blank-filled, without terminator.
// Each record names its fields in an offset table and reaches them as fixed-size subspans, so a
// field that runs past its record does not compile.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace marlo::platform {

using Byte = std::uint8_t;

inline std::int16_t ReadInt16Le(std::span<const Byte, 2> b) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

inline void WriteInt16Le(std::span<Byte, 2> b, std::int16_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  b[0] = static_cast<Byte>(u & 0xFF);
  b[1] = static_cast<Byte>(u >> 8);
}

inline std::int32_t ReadInt32Le(std::span<const Byte, 4> b) {
  const std::uint32_t u =
      static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(u);
}

inline void WriteInt32Le(std::span<Byte, 4> b, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) b[i] = static_cast<Byte>((u >> (8 * i)) & 0xFF);
}

inline double ReadDoubleLe(std::span<const Byte, 8> b) {
  std::uint64_t u = 0;
  for (std::size_t i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(b[i]) << (8 * i);
  return std::bit_cast<double>(u);
}

inline void WriteDoubleLe(std::span<Byte, 8> b, double value) {
  const auto u = std::bit_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < 8; ++i) b[i] = static_cast<Byte>((u >> (8 * i)) & 0xFF);
}

// A text field as stored, every byte of it (trailing blanks included).
template <std::size_t Width>
std::string ReadText(std::span<const Byte, Width> b) {
  return std::string(b.begin(), b.end());
}

// Left-aligned and filled with blanks; a longer text is cut to the field.
template <std::size_t Width>
void WriteText(std::span<Byte, Width> b, std::string_view text) {
  for (std::size_t i = 0; i < Width; ++i) {
    b[i] = i < text.size() ? static_cast<Byte>(text[i]) : static_cast<Byte>(' ');
  }
}

}  // namespace marlo::platform
