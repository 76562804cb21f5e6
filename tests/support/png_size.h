// The width and height a PNG file's header gives, for tests that look at pictures a program made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace marlo::test {

// {0, 0} for bytes that do not start as a PNG file.
inline std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png) {
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 ||
      png.compare(12, 4, "IHDR") != 0) {
    return {0, 0};
  }
  auto be32 = [&png](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(png[at + i]);
    return value;
  };
  return {be32(16), be32(20)};
}

}  // namespace marlo::test
