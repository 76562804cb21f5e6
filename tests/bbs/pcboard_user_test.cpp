#include "bbs/pcboard_user.h"

#include <gtest/gtest.h>

#include "bbs/pcboard_fixtures.h"

namespace marlo::bbs {
namespace {

using droptest::ChangedOutside;
using droptest::PatternRecord;
using droptest::PutAt;
using droptest::PutWordAt;
using droptest::SampleUserRecord;
using droptest::Span;
using droptest::TextAt;
using droptest::WordAt;

TEST(PcbUserRecord, ReadsTheAccountForAPcboardSysVisit) {
  CallerState c;
  ParsePcbUserRecord(SampleUserRecord(), kPcboardSys, c);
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
  ParsePcbUserRecord(SampleUserRecord(), kUsersSys, c);
  EXPECT_EQ(c.City, "from USERS.SYS");
  EXPECT_EQ(c.SecurityLevel, 0);
  EXPECT_EQ(c.ElapsedTimeOn, 0);
  EXPECT_EQ(c.LastCallDate, "12-24-95");
  EXPECT_EQ(c.LastFileScanDate, "951220");
  EXPECT_EQ(c.ExpirationDate, "991231");
}

TEST(PcbUserRecord, WrittenBackUnchangedWhenNothingChanged) {
  const PcbUserRecord read = SampleUserRecord();
  CallerState c;
  ParsePcbUserRecord(read, kPcboardSys, c);
  EXPECT_EQ(FormatPcbUserRecord(read, c), read);
}

TEST(PcbUserRecord, WritesTheAccountFieldsAndNothingElse) {
  const PcbUserRecord read = SampleUserRecord();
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
  const auto accountFields =
      Span({{25, 24}, {61, 26}, {87, 6}, {98, 2}, {101, 6}, {107, 8}, {123, 30}, {185, 6}});
  EXPECT_TRUE(ChangedOutside(read, written, accountFields).empty());
}

TEST(PcbUserRecord, BlankDatesStayBlank) {
  PcbUserRecord read = SampleUserRecord();
  PutAt(read, 87, "      ");
  CallerState c;
  ParsePcbUserRecord(read, kPcboardSys, c);
  EXPECT_EQ(c.LastCallDate, "");
  EXPECT_EQ(TextAt(FormatPcbUserRecord(read, c), 87, 6), "      ");
}

}  // namespace
}  // namespace marlo::bbs
