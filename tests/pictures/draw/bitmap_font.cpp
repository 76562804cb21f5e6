#include "pictures/draw/bitmap_font.h"

#include <zlib.h>

#include <stdexcept>

namespace marlo::pictures {
namespace {

constexpr std::uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02 | 0x04;
constexpr std::uint32_t kPsf2HasTable = 0x01;
// Far above any console font: 512 glyphs of 32 x 64.
constexpr std::size_t kMostGlyphBytes = 512 * 64 * 4;

[[noreturn]] void Refuse(const std::string& why) {
  throw std::runtime_error("not a PSF font with a Unicode table: " + why);
}

std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// One UTF-8 character of a PSF 2 table at `at`, moved past; 0xFFFD for a broken one.
char32_t NextUtf8(std::span<const std::uint8_t> bytes, std::size_t& at) {
  const std::uint8_t lead = bytes[at++];
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t ch = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more == 1 ? lead & 0x1F : lead;
  for (; more > 0; --more) {
    if (at >= bytes.size() || (bytes[at] & 0xC0) != 0x80) return 0xFFFD;
    ch = ch << 6 | (bytes[at++] & 0x3F);
  }
  return ch;
}

// The glyphs and where the table starts, after the header of either version.
void ReadGlyphs(BitmapFont& font, std::span<const std::uint8_t> bytes, std::size_t at,
                std::size_t count, std::size_t glyphBytes) {
  if (count == 0 || glyphBytes == 0 || count * glyphBytes > kMostGlyphBytes) Refuse("sizes");
  if (glyphBytes != static_cast<std::size_t>(font.BytesPerRow * font.Height)) Refuse("glyph size");
  if (bytes.size() < at + count * glyphBytes) Refuse("cut short");
  font.Glyphs.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + count * glyphBytes));
}

}  // namespace

bool BitmapFont::Pixel(int glyph, int x, int y) const {
  const std::size_t row = static_cast<std::size_t>((glyph * Height + y) * BytesPerRow);
  return (Glyphs[row + static_cast<std::size_t>(x / 8)] >> (7 - x % 8) & 1) != 0;
}

int BitmapFont::GlyphFor(char32_t ch) const {
  auto it = GlyphOf.find(ch);
  if (it == GlyphOf.end()) it = GlyphOf.find(U'?');
  return it == GlyphOf.end() ? 0 : it->second;
}

BitmapFont ParsePsfFont(std::span<const std::uint8_t> bytes) {
  BitmapFont font;
  std::size_t count = 0;
  std::size_t at = 0;
  if (bytes.size() >= 4 &&
      std::equal(std::begin(kPsf1Magic), std::end(kPsf1Magic), bytes.begin())) {
    const std::uint8_t mode = bytes[2];
    if ((mode & kPsf1HasTable) == 0) Refuse("no table");
    font.Width = 8;
    font.Height = bytes[3];
    font.BytesPerRow = 1;
    count = (mode & kPsf1Has512) != 0 ? 512 : 256;
    ReadGlyphs(font, bytes, 4, count, font.Height);
    at = 4 + count * static_cast<std::size_t>(font.Height);
    // Per glyph: 16-bit characters up to 0xFFFF; 0xFFFE starts sequences, which are skipped.
    for (std::size_t glyph = 0; glyph < count; ++glyph) {
      bool inSequence = false;
      for (;;) {
        if (at + 2 > bytes.size()) Refuse("table cut short");
        const char32_t ch = bytes[at] | bytes[at + 1] << 8;
        at += 2;
        if (ch == 0xFFFF) break;
        if (ch == 0xFFFE) inSequence = true;
        if (!inSequence) font.GlyphOf.emplace(ch, static_cast<int>(glyph));
      }
    }
    return font;
  }
  if (bytes.size() < 32 ||
      !std::equal(std::begin(kPsf2Magic), std::end(kPsf2Magic), bytes.begin())) {
    Refuse("no PSF magic number");
  }
  const std::uint32_t headerSize = Le32(bytes, 8);
  const std::uint32_t flags = Le32(bytes, 12);
  count = Le32(bytes, 16);
  const std::uint32_t glyphBytes = Le32(bytes, 20);
  font.Height = static_cast<int>(Le32(bytes, 24));
  font.Width = static_cast<int>(Le32(bytes, 28));
  if ((flags & kPsf2HasTable) == 0) Refuse("no table");
  if (font.Width <= 0 || font.Width > 32 || font.Height <= 0 || font.Height > 64 ||
      headerSize < 32 || headerSize > bytes.size()) {
    Refuse("header");
  }
  font.BytesPerRow = (font.Width + 7) / 8;
  ReadGlyphs(font, bytes, headerSize, count, glyphBytes);
  at = headerSize + count * glyphBytes;
  // Per glyph: UTF-8 characters up to 0xFF; 0xFE starts sequences, which are skipped.
  for (std::size_t glyph = 0; glyph < count; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at >= bytes.size()) Refuse("table cut short");
      if (bytes[at] == 0xFF) {
        ++at;
        break;
      }
      if (bytes[at] == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      const char32_t ch = NextUtf8(bytes, at);
      if (!inSequence) font.GlyphOf.emplace(ch, static_cast<int>(glyph));
    }
  }
  return font;
}

BitmapFont ReadPsfFont(const std::string& path) {
  // gzread reads plain files as they are, too.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open the font " + path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[8192];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() > 4 * kMostGlyphBytes) break;
  }
  gzclose(file);
  if (got < 0) throw std::runtime_error("cannot read the font " + path);
  return ParsePsfFont(bytes);
}

}  // namespace marlo::pictures
