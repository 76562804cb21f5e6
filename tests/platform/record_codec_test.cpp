#include "platform/record_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace marlo::platform {
namespace {

TEST(RecordCodecTest, Int16IsLittleEndianTwosComplement) {
  struct Case {
    std::int16_t Value;
    Byte Low;
    Byte High;
  } cases[] = {{0, 0x00, 0x00},  {1, 0x01, 0x00},      {258, 0x02, 0x01},
               {-1, 0xFF, 0xFF}, {-32768, 0x00, 0x80}, {32767, 0xFF, 0x7F}};
  for (const Case& c : cases) {
    std::array<Byte, 2> bytes{};
    WriteInt16Le(bytes, c.Value);
    EXPECT_EQ(bytes[0], c.Low) << c.Value;
    EXPECT_EQ(bytes[1], c.High) << c.Value;
    EXPECT_EQ(ReadInt16Le(bytes), c.Value);
  }
}

TEST(RecordCodecTest, Int32IsLittleEndian) {
  std::array<Byte, 4> bytes{};
  WriteInt32Le(bytes, 0x12345678);
  EXPECT_EQ(bytes, (std::array<Byte, 4>{0x78, 0x56, 0x34, 0x12}));
  WriteInt32Le(bytes, -2);
  EXPECT_EQ(bytes, (std::array<Byte, 4>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(ReadInt32Le(bytes), -2);
}

TEST(RecordCodecTest, DoubleIsIeeeLittleEndian) {
  struct Case {
    double Value;
    std::array<Byte, 8> Bytes;
  } cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {-2.0, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
      {160.0, {0, 0, 0, 0, 0, 0, 0x64, 0x40}},
  };
  for (const Case& c : cases) {
    std::array<Byte, 8> bytes{};
    WriteDoubleLe(bytes, c.Value);
    EXPECT_EQ(bytes, c.Bytes) << c.Value;
    EXPECT_EQ(ReadDoubleLe(c.Bytes), c.Value);
  }
  std::array<Byte, 8> nan{0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
  EXPECT_TRUE(std::isnan(ReadDoubleLe(nan)));
}

TEST(RecordCodecTest, TextFieldsAreBlankFilledAndCut) {
  std::array<Byte, 5> field{};
  WriteText(std::span<Byte, 5>(field), "AB");
  EXPECT_EQ(ReadText(std::span<const Byte, 5>(field)), "AB   ");
  WriteText(std::span<Byte, 5>(field), "ABCDEFG");
  EXPECT_EQ(ReadText(std::span<const Byte, 5>(field)), "ABCDE");
}

}  // namespace
}  // namespace marlo::platform
