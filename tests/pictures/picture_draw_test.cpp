// The drawing of the README's pictures: console fonts read in both PSF versions, screens drawn
// cell by cell in the PC colours, and PNG files that a PNG reader takes.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/draw/bitmap_font.h"
#include "pictures/draw/png_file.h"
#include "pictures/draw/screen_picture.h"
#include "platform/pc_colours.h"

namespace marlo::pictures {
namespace {

// A PSF 1 font of 256 glyphs 8 x 2: glyph g's top row is g, its bottom row 0x81. Glyph 1 shows
// '?', glyph 0xC4 the box line U+2500, glyph 0x41 'A' and also U+0391 (a second character of the
// same glyph), glyph 0x42 'B' only as part of a sequence.
std::vector<std::uint8_t> Psf1Font() {
  std::vector<std::uint8_t> bytes = {0x36, 0x04, 0x02, 2};
  for (int g = 0; g < 256; ++g) {
    bytes.push_back(static_cast<std::uint8_t>(g));
    bytes.push_back(0x81);
  }
  auto put16 = [&bytes](unsigned v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  for (int g = 0; g < 256; ++g) {
    if (g == 1) put16('?');
    if (g == 0xC4) put16(0x2500);
    if (g == 0x41) {
      put16('A');
      put16(0x391);
    }
    if (g == 0x42) {
      put16(0xFFFE);
      put16('B');
      put16(0x301);
    }
    put16(0xFFFF);
  }
  return bytes;
}

// The same glyphs 12 wide in PSF 2 (two bytes a row), with a UTF-8 table.
std::vector<std::uint8_t> Psf2Font() {
  std::vector<std::uint8_t> bytes = {0x72, 0xB5, 0x4A, 0x86};
  for (const std::uint32_t v : {0u, 32u, 1u, 256u, 4u, 2u, 12u}) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  for (int g = 0; g < 256; ++g) {
    for (const std::uint8_t b : {static_cast<std::uint8_t>(g), std::uint8_t{0x00},
                                 std::uint8_t{0x80}, std::uint8_t{0x10}}) {
      bytes.push_back(b);
    }
  }
  for (int g = 0; g < 256; ++g) {
    if (g == 1) bytes.push_back('?');
    if (g == 0xC4) bytes.insert(bytes.end(), {0xE2, 0x94, 0x80});
    if (g == 0x41) bytes.insert(bytes.end(), {'A', 0xCE, 0x91});
    if (g == 0x42) bytes.insert(bytes.end(), {0xFE, 'B', 0xCC, 0x81});
    bytes.push_back(0xFF);
  }
  return bytes;
}

TEST(BitmapFontTest, BothVersionsWithTheirUnicodeTables) {
  for (const auto& [bytes, width] : {std::pair{Psf1Font(), 8}, {Psf2Font(), 12}}) {
    const BitmapFont font = ParsePsfFont(bytes);
    EXPECT_EQ(font.Width, width);
    EXPECT_EQ(font.Height, 2);
    EXPECT_EQ(font.GlyphFor(U'A'), 0x41);
    EXPECT_EQ(font.GlyphFor(U'\u0391'), 0x41);
    EXPECT_EQ(font.GlyphFor(U'\u2500'), 0xC4);
    // A character only in a sequence, or in none, shows as '?'.
    EXPECT_EQ(font.GlyphFor(U'B'), 1);
    EXPECT_EQ(font.GlyphFor(U'\u263A'), 1);
    // Glyph 0x41's top row is 0100 0001, its bottom row 1000 0001.
    EXPECT_FALSE(font.Pixel(0x41, 0, 0));
    EXPECT_TRUE(font.Pixel(0x41, 1, 0));
    EXPECT_TRUE(font.Pixel(0x41, 7, 0));
    EXPECT_TRUE(font.Pixel(0x41, 0, 1));
  }
  // The second byte of a 12-wide row: 0001 0000.
  EXPECT_TRUE(ParsePsfFont(Psf2Font()).Pixel(0x41, 11, 1));
  EXPECT_FALSE(ParsePsfFont(Psf2Font()).Pixel(0x41, 8, 1));
}

TEST(BitmapFontTest, RefusesWhatIsNotAWholeFontWithATable) {
  std::vector<std::uint8_t> cut = Psf1Font();
  cut.resize(cut.size() - 3);
  std::vector<std::uint8_t> noTable = Psf1Font();
  noTable[2] = 0;
  std::vector<std::uint8_t> glyphsCut = Psf2Font();
  glyphsCut.resize(100);
  std::vector<std::uint8_t> huge = Psf2Font();
  huge[16] = 0xFF;  // glyph count
  huge[17] = 0xFF;
  for (const auto& bytes : {cut, noTable, glyphsCut, huge, std::vector<std::uint8_t>{1, 2, 3}}) {
    EXPECT_THROW(ParsePsfFont(bytes), std::runtime_error);
  }
}

TEST(ScreenPictureTest, CellsInTheirColoursNinePixelsWide) {
  const BitmapFont font = ParsePsfFont(Psf1Font());
  // One row: 'A' light cyan on blue, a box line (0xC4) yellow on black.
  const IndexedPicture picture = DrawScreen(
      [](int, int col) {
        return col == 1 ? e2e::ScreenCell{'A', 11, 1, false} : e2e::ScreenCell{0xC4, 14, 0, true};
      },
      1, 2, font);
  ASSERT_EQ(picture.Width, 18);
  ASSERT_EQ(picture.Height, 2);
  auto row = [&picture](int y) {
    std::string text;
    for (int x = 0; x < picture.Width; ++x)
      text += "0123456789abcdef"[picture.Pixels[y * picture.Width + x]];
    return text;
  };
  // 'A' top row 0100 0001, then the ninth column in the background; the line-drawing glyph's
  // ninth column repeats its eighth (1100 0100 -> ...0, 1000 0001 -> ...1 1).
  EXPECT_EQ(row(0),
            "1b11111b1"
            "ee000e000");
  EXPECT_EQ(row(1),
            "b111111b1"
            "e000000ee");
}

TEST(PngFileTest, AFileAPngReaderTakes) {
  const IndexedPicture picture{3, 2, {0, 1, 15, 4, 4, 4}};
  const std::string png = EncodePng(picture, platform::kPcColours);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  // Chunk after chunk, each with a length, a type and the CRC-32 of type and data.
  std::vector<std::string> types;
  std::string idat;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto byte = [&png](std::size_t i) { return static_cast<std::uint8_t>(png[i]); };
    const std::uint32_t length =
        byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    const std::string typed = png.substr(at + 4, 4 + length);
    const std::uint32_t crc = byte(at + 8 + length) << 24 | byte(at + 9 + length) << 16 |
                              byte(at + 10 + length) << 8 | byte(at + 11 + length);
    EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                         static_cast<uInt>(typed.size())));
    types.push_back(typed.substr(0, 4));
    if (types.back() == "IHDR") {
      // 3 x 2, 8 bits a pixel, palette, deflate, no filter method, not interlaced.
      EXPECT_EQ(typed.substr(4), std::string("\0\0\0\3\0\0\0\2\x08\x03\0\0\0", 13));
    } else if (types.back() == "PLTE") {
      EXPECT_EQ(typed.size(), 4 + 16 * 3u);
    } else if (types.back() == "IDAT") {
      idat = typed.substr(4);
    }
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  std::vector<Bytef> rows(8);
  uLongf size = rows.size();
  ASSERT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(idat.data()),
                       static_cast<uLong>(idat.size())),
            Z_OK);
  EXPECT_EQ(rows, (std::vector<Bytef>{0, 0, 1, 15, 0, 4, 4, 4}));
}

}  // namespace
}  // namespace marlo::pictures
