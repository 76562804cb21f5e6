// PNG files of pictures with few colours: 8-bit indexed colour, one palette, zlib's deflate.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/pc_colours.h"

namespace marlo::pictures {

// A picture of palette indices, row after row.
struct IndexedPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// The PNG file's bytes: signature, IHDR, PLTE, one IDAT, IEND.
std::string EncodePng(const IndexedPicture& picture, std::span<const platform::Rgb> palette);

// Writes the file through a temporary file beside it, renamed into place.
void WritePng(const std::string& path, const IndexedPicture& picture,
              std::span<const platform::Rgb> palette);

}  // namespace marlo::pictures
