#include "platform/record_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "platform/error.h"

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

// A small record with a field of each kind the door's records hold.
namespace sample_layout {
constexpr RecordField Tag{0, 4};
constexpr RecordField Count{4, 2};
constexpr RecordField Level{6, 1};
constexpr RecordField Total{7, 4};
constexpr RecordField Score{11, 8};
constexpr RecordField Spare{19, 3};
constexpr std::array kFields{Tag, Count, Level, Total, Score, Spare};
static_assert(TilesRecord(kFields, 22));
}  // namespace sample_layout
namespace layout = sample_layout;
using SampleRecord = RecordBytes<22>;

// The check runs at compile time beside every layout; these cases run it at run time to show
// what it refuses.
TEST(RecordCodecTest, TilingCheckRefusesGapsOverlapsAndWrongEnds) {
  struct Case {
    const char* What;
    std::array<RecordField, 3> Fields;
    std::size_t Size;
    std::size_t FirstByte;
    bool Tiles;
  } cases[] = {
      {"end to end", {{{0, 2}, {2, 3}, {5, 1}}}, 6, 0, true},
      {"a gap", {{{0, 2}, {3, 2}, {5, 1}}}, 6, 0, false},
      {"an overlap", {{{0, 2}, {1, 4}, {5, 1}}}, 6, 0, false},
      {"out of order", {{{2, 3}, {0, 2}, {5, 1}}}, 6, 0, false},
      {"not from the first byte", {{{1, 1}, {2, 3}, {5, 1}}}, 6, 0, false},
      {"short of the record's end", {{{0, 2}, {2, 3}, {5, 1}}}, 7, 0, false},
      {"past the record's end", {{{0, 2}, {2, 3}, {5, 1}}}, 5, 0, false},
      {"an empty field", {{{0, 2}, {2, 0}, {2, 4}}}, 6, 0, false},
      {"what a longer form adds", {{{6, 2}, {8, 1}, {9, 3}}}, 12, 6, true},
      {"what a longer form adds, from the wrong byte", {{{6, 2}, {8, 1}, {9, 3}}}, 12, 5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TilesRecord(c.Fields, c.Size, c.FirstByte), c.Tiles) << c.What;
  }
  static_assert(!TilesRecord(std::array<RecordField, 2>{{{0, 2}, {3, 1}}}, 4));
}

TEST(RecordCodecTest, FieldsAreWrittenWhereTheLayoutPutsThem) {
  SampleRecord record;
  record.fill(0xEE);
  SetText<layout::Tag>(record, "AB");
  SetInt16<layout::Count>(record, 0x0102);
  SetByte<layout::Level>(record, 7);
  SetInt32<layout::Total>(record, 0x01020304);
  SetDouble<layout::Score>(record, 1.0);
  const SampleRecord expected{'A', 'B', ' ', ' ', 0x02, 0x01, 7,    0x04, 0x03, 0x02, 0x01,
                              0,   0,   0,   0,   0,    0,    0xF0, 0x3F, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(record, expected);

  // Read back through a span of the record, as the decoders take it.
  const std::span<const Byte, 22> bytes(record);
  EXPECT_EQ(GetText<layout::Tag>(bytes), "AB  ");
  EXPECT_EQ(TextView<layout::Tag>(bytes), "AB  ");
  EXPECT_EQ(TextView<layout::Tag>(bytes).data(), reinterpret_cast<const char*>(record.data()));
  EXPECT_EQ(GetInt16<layout::Count>(bytes), 0x0102);
  EXPECT_EQ(GetByte<layout::Level>(bytes), 7);
  EXPECT_EQ(GetInt32<layout::Total>(bytes), 0x01020304);
  EXPECT_EQ(GetDouble<layout::Score>(bytes), 1.0);
  EXPECT_EQ(GetBytes<layout::Spare>(bytes), (std::array<Byte, 3>{0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(FieldBytes<layout::Total>(bytes).data(), record.data() + 7);
}

TEST(RecordCodecTest, NumbersTooWideForTheirFields) {
  struct Case {
    std::int64_t Value;
    std::int16_t Int16;  // the low 16 bits, as a 16-bit counter wraps
    Byte OneByte;        // held at 0 or 255
  } cases[] = {
      {0, 0, 0},           {255, 255, 255},    {256, 256, 255}, {-1, -1, 0}, {40000, -25536, 255},
      {65536 + 5, 5, 255}, {-32769, 32767, 0},
  };
  for (const Case& c : cases) {
    SampleRecord record{};
    SetInt16<layout::Count>(record, c.Value);
    SetByte<layout::Level>(record, c.Value);
    EXPECT_EQ(GetInt16<layout::Count>(record), c.Int16) << c.Value;
    EXPECT_EQ(GetByte<layout::Level>(record), c.OneByte) << c.Value;
  }
}

TEST(RecordCodecTest, TextsAreCutToTheirFieldAndKeptAsStored) {
  SampleRecord record{};
  SetBytes<layout::Spare>(record, {'X', 'Y', 'Z'});
  SetText<layout::Tag>(record, "ABCDEFG");
  EXPECT_EQ(GetText<layout::Tag>(record), "ABCD");
  EXPECT_EQ(GetBytes<layout::Spare>(record), (std::array<Byte, 3>{'X', 'Y', 'Z'}));

  SetBytes<layout::Spare>(record, {'A', 0, 0});
  EXPECT_EQ(GetText<layout::Spare>(record), std::string("A\0\0", 3));
  EXPECT_EQ(GetTextZerosAsBlanks<layout::Spare>(record), "A  ");
}

TEST(RecordCodecTest, RecordFromAFilesContent) {
  try {
    RecordOf<22>(std::string(21, 'x'), 50);
    FAIL() << "a content shorter than the record was taken";
  } catch (const DoorError& error) {
    EXPECT_EQ(error.Number(), kInputPastEnd);
    EXPECT_EQ(error.Location(), 50);
  }
  std::string content(30, 'x');
  content[21] = 'y';
  const SampleRecord record = RecordOf<22>(content, 0);
  EXPECT_EQ(record[21], 'y');
  EXPECT_EQ(RecordText(record), content.substr(0, 22));
}

}  // namespace
}  // namespace marlo::platform
