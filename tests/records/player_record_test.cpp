/*
 * Pins the player record's byte layout: month at 0, name at 2, score at 32, total plays at 40,
 * last play date at 42, plays today at 50, colour flag at 52 and unused bytes from 53 to 132.
 * Numbers are stored low byte first. Decoding and then encoding a stored record must give back
 * every byte, including the unused ones and damaged numbers.
 */
#include "records/player_record.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace marlo::records {
namespace {

using platform::Byte;

// A record as another node of the door would have written it, byte by byte.
PlayerRecordBytes StoredRecord() {
  PlayerRecordBytes bytes{};
  // The month and the 30-character blank-padded name fill bytes 0 to 31 with no separator.
  const std::string texts = std::string("03") + "JOHN SMITH" + std::string(20, ' ');
  std::copy(texts.begin(), texts.end(), bytes.begin());
  const Byte score[8] = {0, 0, 0, 0, 0, 0x40, 0x6F, 0x40};  // 250.0
  std::copy(std::begin(score), std::end(score), bytes.begin() + 32);
  bytes[40] = 0x07;  // 7 games this month
  bytes[41] = 0x00;
  const std::string date = "03-14-96";
  std::copy(date.begin(), date.end(), bytes.begin() + 42);
  bytes[50] = 0x02;  // 2 today
  bytes[51] = 0x00;
  bytes[52] = 'N';
  // Each unused byte holds its own offset, so any shift in the unused block shows up in both the
  // decode and the round-trip tests.
  for (std::size_t i = 53; i < 133; ++i) bytes[i] = static_cast<Byte>(i);
  return bytes;
}

TEST(PlayerRecordTest, DecodesEveryFieldAtItsOffset) {
  const PlayerRecord record = DecodePlayerRecord(StoredRecord());
  EXPECT_EQ(record.CreatedMonth, "03");
  EXPECT_EQ(record.Name, "JOHN SMITH                    ");
  EXPECT_EQ(record.Score, 250.0);
  EXPECT_EQ(record.TotalPlays, 7);
  EXPECT_EQ(record.LastPlayDate, "03-14-96");
  EXPECT_EQ(record.PlaysToday, 2);
  EXPECT_EQ(record.ColourPref, 'N');
  EXPECT_EQ(record.Unused[0], 53);
  EXPECT_EQ(record.Unused[79], 132);
}

TEST(PlayerRecordTest, RewritingARecordKeepsEveryByte) {
  const PlayerRecordBytes stored = StoredRecord();
  EXPECT_EQ(EncodePlayerRecord(DecodePlayerRecord(stored)), stored);
}

TEST(PlayerRecordTest, EncodingFillsAndCutsTexts) {
  PlayerRecord record;
  record.CreatedMonth = "3";
  record.Name = "A NAME WELL OVER THIRTY CHARACTERS LONG";
  record.Score = 1.0;
  record.TotalPlays = -2;
  record.LastPlayDate = "12-31-99";
  record.PlaysToday = 300;
  record.ColourPref = 'Y';
  const PlayerRecordBytes bytes = EncodePlayerRecord(record);
  // A short month is padded with a blank and a long name is cut at 30 characters.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 32), "3 A NAME WELL OVER THIRTY CHARAC");
  EXPECT_EQ(bytes[38], 0xF0);
  EXPECT_EQ(bytes[39], 0x3F);
  // −2 as a 16-bit two's-complement value, low byte first.
  EXPECT_EQ(bytes[40], 0xFE);
  EXPECT_EQ(bytes[41], 0xFF);
  // 300 is 0x012C, stored low byte first.
  EXPECT_EQ(bytes[50], 0x2C);
  EXPECT_EQ(bytes[51], 0x01);
  EXPECT_EQ(bytes[52], 'Y');
  EXPECT_EQ(bytes[53], 0);  // a new record's unused bytes are zero
}

TEST(PlayerRecordTest, DamagedNumbersAreUsedAsRead) {
  PlayerRecordBytes bytes = StoredRecord();
  // All-ones bytes make a NaN, and 0x7FFF is the largest 16-bit total. Both are kept as read
  // rather than clamped, and they are written back unchanged.
  for (std::size_t i = 32; i < 40; ++i) bytes[i] = 0xFF;  // a NaN score
  bytes[40] = 0xFF;
  bytes[41] = 0x7F;
  const PlayerRecord record = DecodePlayerRecord(bytes);
  EXPECT_TRUE(std::isnan(record.Score));
  EXPECT_EQ(record.TotalPlays, 32767);
  EXPECT_EQ(EncodePlayerRecord(record), bytes);
}

}  // namespace
}  // namespace marlo::records
