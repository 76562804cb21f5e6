#include "records/interbbs_record.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace marlo::records {
namespace {

using platform::Byte;

void Put(InterBbsRecordBytes& bytes, std::size_t offset, const std::string& text) {
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Every byte numbered, so a field read from the wrong place or a byte the door does not use that
// is lost shows up.
InterBbsRecordBytes NumberedBytes() {
  InterBbsRecordBytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<Byte>(i);
  return bytes;
}

const Byte k1234[8] = {0, 0, 0, 0, 0, 0x48, 0x93, 0x40};  // 1234.0

// A header as the outside exchange leaves it.
InterBbsRecordBytes StoredHeader() {
  InterBbsRecordBytes bytes = NumberedBytes();
  Put(bytes, 22, "11");
  Put(bytes, 24, "ANN WINNER               ");
  Put(bytes, 49, " 4.4 ");
  std::copy(std::begin(k1234), std::end(k1234), bytes.begin() + 60);
  Put(bytes, 76, "THE OTHER BOARD" + std::string(20, ' '));
  return bytes;
}

InterBbsRecordBytes StoredEntry() {
  InterBbsRecordBytes bytes = NumberedBytes();
  Put(bytes, 0, "THE OTHER BOARD" + std::string(20, ' '));
  Put(bytes, 35, "JOHN SMITH" + std::string(15, ' '));
  std::copy(std::begin(k1234), std::end(k1234), bytes.begin() + 60);
  Put(bytes, 68, "MARLO0  ");
  Put(bytes, 76, "12-05");
  Put(bytes, 81, " ");
  Put(bytes, 82, "NYC");
  Put(bytes, 85, "   17");
  Put(bytes, 90, std::string(41, ' '));
  return bytes;
}

TEST(InterBbsRecordTest, DecodesTheHeaderFields) {
  const InterBbsHeader header = DecodeInterBbsHeader(StoredHeader());
  EXPECT_EQ(header.PriorMonth, "11");
  EXPECT_EQ(header.PriorWinnerName, "ANN WINNER               ");
  EXPECT_EQ(header.WriterVersion, " 4.4 ");
  EXPECT_EQ(header.PriorWinnerScore, 1234.0);
  EXPECT_EQ(header.PriorWinnerBbs, "THE OTHER BOARD" + std::string(20, ' '));
  EXPECT_EQ(header.Unused0[21], 21);
  EXPECT_EQ(header.Unused54[0], 54);
  EXPECT_EQ(header.Unused68[7], 75);
  EXPECT_EQ(header.Unused117[133], 250);
}

TEST(InterBbsRecordTest, DecodesTheEntryFields) {
  const InterBbsEntry entry = DecodeInterBbsEntry(StoredEntry());
  EXPECT_EQ(entry.Bbs, "THE OTHER BOARD" + std::string(20, ' '));
  EXPECT_EQ(entry.Name, "JOHN SMITH" + std::string(15, ' '));
  EXPECT_EQ(entry.Score, 1234.0);
  EXPECT_EQ(entry.GameTag, "MARLO0  ");
  EXPECT_EQ(entry.Date, "12-05");
  EXPECT_EQ(entry.Reserved81, " ");
  EXPECT_EQ(entry.Location, "NYC");
  EXPECT_EQ(entry.Plays, "   17");
  EXPECT_EQ(entry.Reserved90, std::string(41, ' '));
  EXPECT_EQ(entry.Unused131[0], 131);
  EXPECT_EQ(entry.Unused131[119], 250);
}

TEST(InterBbsRecordTest, RewritingARecordKeepsEveryByte) {
  const InterBbsRecordBytes header = StoredHeader();
  EXPECT_EQ(EncodeInterBbsHeader(DecodeInterBbsHeader(header)), header);
  const InterBbsRecordBytes entry = StoredEntry();
  EXPECT_EQ(EncodeInterBbsEntry(DecodeInterBbsEntry(entry)), entry);
}

TEST(InterBbsRecordTest, ANewHeaderIsTheOneOfAFreshFile) {
  const InterBbsRecordBytes bytes = EncodeInterBbsHeader(InterBbsHeader{});
  InterBbsRecordBytes expected{};
  Put(expected, 22, "00No Prior Month High Score");
  Put(expected, 49, "     ");
  Put(expected, 76, std::string(35, ' '));
  EXPECT_EQ(bytes, expected);
}

TEST(InterBbsRecordTest, ANewEntryIsBlankFilledAndCutsLongTexts) {
  InterBbsEntry entry;
  entry.Bbs = "MY BBS";
  entry.Name = "A PLAYER NAME OF THIRTY CHARS.";
  entry.Score = 1234.0;
  entry.Date = "12-13";
  entry.Plays = "    3";
  const InterBbsRecordBytes bytes = EncodeInterBbsEntry(entry);
  InterBbsRecordBytes expected{};
  Put(expected, 0, "MY BBS" + std::string(29, ' ') + "A PLAYER NAME OF THIRTY C");
  std::copy(std::begin(k1234), std::end(k1234), expected.begin() + 60);
  Put(expected, 68,
      "MARLO0  12-13    "
      "    3" +
          std::string(41, ' '));
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace marlo::records
