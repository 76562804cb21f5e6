// A console bitmap font in the PC Screen Font format (PSF 1 or 2, plain or gzip-compressed, as
// Debian's console-setup and console-data packages ship them), with the table that says which
// Unicode characters each glyph shows.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace marlo::pictures {

struct BitmapFont {
  int Width = 0;
  int Height = 0;
  int BytesPerRow = 0;
  std::vector<std::uint8_t> Glyphs;  // glyph after glyph, rows top down, the left pixel highest
  std::map<char32_t, int> GlyphOf;   // from the font's Unicode table

  // Whether the pixel of `glyph` at (x, y) is set.
  bool Pixel(int glyph, int x, int y) const;
  // The glyph that shows `ch`: its glyph from the table, else the one of '?'.
  int GlyphFor(char32_t ch) const;
};

// From the font file's bytes, already uncompressed. Throws std::runtime_error on a file that is
// not a PSF font with a Unicode table, or whose sizes disagree with its length.
BitmapFont ParsePsfFont(std::span<const std::uint8_t> bytes);

// Reads (and uncompresses) a font file.
BitmapFont ReadPsfFont(const std::string& path);

}  // namespace marlo::pictures
