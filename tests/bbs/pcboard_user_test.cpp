#include "bbs/pcboard_user.h"

#include <gtest/gtest.h>

#include "bbs/pcboard_fixtures.h"
#include "platform/error.h"

namespace marlo::bbs {
namespace {

using testing::ChangedOutside;
using testing::PatternRecord;
using testing::PutAt;
using testing::PutWordAt;
using testing::Span;
using testing::TextAt;
using testing::WordAt;

PcbUserRecord Sample() {
  PcbUserRecord r = PatternRecord<kPcbUserRecordSize>();
  PutAt(r, 25, "Springfield, OR         ");
  PutAt(r, 61, "541-555-0102 ");
  PutAt(r, 74, "541-555-0101 ");
  PutAt(r, 87, "951224");
  PutAt(r, 98, "Y");
  PutAt(r, 99, "Z");
  PutAt(r, 101, "951220");
  r[107] = 110;
  PutWordAt(r, 108, 42);
  r[110] = 24;
  PutWordAt(r, 111, 12);
  PutWordAt(r, 113, 34);
  PutAt(r, 123, "Plays cards                   ");
  PutWordAt(r, 183, 25);
  PutAt(r, 185, "991231");
  return r;
}

TEST(PcbUserRecord, ReadsTheAccountForAPcboardSysVisit) {
  CallerState c;
  ParsePcbUserRecord(Sample(), kPcboardSys, c);
  EXPECT_EQ(c.City, "Springfield, OR");
  EXPECT_EQ(c.DataPhone, "541-555-0102");
  EXPECT_EQ(c.HomePhone, "541-555-0101");
  EXPECT_EQ(c.LastCallDate, "12-24-95");
  EXPECT_EQ(c.ExpertMode, "Y");
  EXPECT_EQ(c.DefaultProtocol, "Z");
  EXPECT_EQ(c.LastFileScanDate, "951220");
  EXPECT_EQ(c.SecurityLevel, 110);
  EXPECT_EQ(c.TimesOn, 42);
  EXPECT_EQ(c.PageLength, 24);
  EXPECT_EQ(c.TotalUploads, 12);
  EXPECT_EQ(c.TotalDownloads, 34);
  EXPECT_EQ(c.UserComment, "Plays cards                   ");  // as is
  EXPECT_EQ(c.ElapsedTimeOn, 25);
  EXPECT_EQ(c.ExpirationDate, "991231");
}

TEST(PcbUserRecord, AUsersSysVisitTakesOnlyTheDates) {
  CallerState c;
  c.City = "from USERS.SYS";
  ParsePcbUserRecord(Sample(), kUsersSys, c);
  EXPECT_EQ(c.City, "from USERS.SYS");
  EXPECT_EQ(c.SecurityLevel, 0);
  EXPECT_EQ(c.ElapsedTimeOn, 0);
  EXPECT_EQ(c.LastCallDate, "12-24-95");
  EXPECT_EQ(c.LastFileScanDate, "951220");
  EXPECT_EQ(c.ExpirationDate, "991231");
}

TEST(PcbUserRecord, WrittenBackUnchangedWhenNothingChanged) {
  const PcbUserRecord read = Sample();
  CallerState c;
  ParsePcbUserRecord(read, kPcboardSys, c);
  EXPECT_EQ(FormatPcbUserRecord(read, c), read);
}

TEST(PcbUserRecord, WritesTheAccountFieldsAndNothingElse) {
  const PcbUserRecord read = Sample();
  CallerState c;
  ParsePcbUserRecord(read, kPcboardSys, c);
  c.City = "A city name longer than the field";
  c.SecurityLevel = 256;  // raised by the sysop past what a byte holds
  c.PageLength = -3;
  c.TotalUploads = 70000;  // low 16 bits
  c.TimesOn = 43;
  c.ElapsedTimeOn = 99;  // not written to the user file
  const PcbUserRecord written = FormatPcbUserRecord(read, c);
  EXPECT_EQ(TextAt(written, 25, 24), "A city name longer than ");
  EXPECT_EQ(written[107], 255);
  EXPECT_EQ(written[110], 0);
  EXPECT_EQ(WordAt(written, 111), 70000 - 65536);
  EXPECT_EQ(WordAt(written, 108), 43);
  EXPECT_EQ(WordAt(written, 183), 25);
  const auto accountFields = Span({{25, 24}, {61, 26}, {87, 6}, {98, 2}, {101, 6}, {107, 8},
                                   {123, 30}, {185, 6}});
  EXPECT_TRUE(ChangedOutside(read, written, accountFields).empty());
}

TEST(PcbUserRecord, BlankDatesStayBlank) {
  PcbUserRecord read = Sample();
  PutAt(read, 87, "      ");
  CallerState c;
  ParsePcbUserRecord(read, kPcboardSys, c);
  EXPECT_EQ(c.LastCallDate, "");
  EXPECT_EQ(TextAt(FormatPcbUserRecord(read, c), 87, 6), "      ");
}

TEST(PcbUserRecord, RecordNumbers) {
  EXPECT_EQ(PcbUserRecordOffset(1), 0);
  EXPECT_EQ(PcbUserRecordOffset(3), 800);
  EXPECT_EQ(PcbUserRecordOffset(32767), 32766LL * 400);
  for (std::int16_t bad : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-32768}}) {
    try {
      PcbUserRecordOffset(bad, 50);
      ADD_FAILURE() << bad;
    } catch (const platform::DoorError& error) {
      EXPECT_EQ(error.Number(), platform::kBadRecordNumber);
    }
  }
}

}  // namespace
}  // namespace marlo::bbs
