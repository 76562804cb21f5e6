#include "pictures/draw/png_file.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace marlo::pictures {
namespace {

void AppendBe32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A chunk: length, type, data, and the CRC-32 of type and data.
void AppendChunk(std::string& out, const char (&type)[5], const std::string& data) {
  AppendBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  AppendBe32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                   static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string EncodePng(const IndexedPicture& picture, std::span<const platform::Rgb> palette) {
  const auto width = static_cast<std::size_t>(picture.Width);
  const auto height = static_cast<std::size_t>(picture.Height);
  if (width == 0 || height == 0 || picture.Pixels.size() != width * height || palette.empty() ||
      palette.size() > 256) {
    throw std::invalid_argument("a picture of no pixels or a palette of no colours");
  }
  std::string out = "\x89PNG\r\n\x1A\n";
  std::string header;
  AppendBe32(header, static_cast<std::uint32_t>(width));
  AppendBe32(header, static_cast<std::uint32_t>(height));
  header +=
      std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, deflate, filter 0, no interlace
  AppendChunk(out, "IHDR", header);
  std::string colours;
  for (const platform::Rgb& c : palette) {
    colours.push_back(static_cast<char>(c.R));
    colours.push_back(static_cast<char>(c.G));
    colours.push_back(static_cast<char>(c.B));
  }
  AppendChunk(out, "PLTE", colours);
  // Each row behind filter type 0 (none).
  std::vector<Bytef> rows;
  rows.reserve((width + 1) * height);
  for (std::size_t y = 0; y < height; ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), picture.Pixels.begin() + static_cast<std::ptrdiff_t>(y * width),
                picture.Pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * width));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(),
                static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the picture");
  }
  packed.resize(packedSize);
  AppendChunk(out, "IDAT", packed);
  AppendChunk(out, "IEND", "");
  return out;
}

void WritePng(const std::string& path, const IndexedPicture& picture,
              std::span<const platform::Rgb> palette) {
  const std::string bytes = EncodePng(picture, palette);
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) throw std::runtime_error("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("cannot rename " + temporary + " to " + path);
  }
}

}  // namespace marlo::pictures
