#include "bbs/pcboard_users_sys.h"

#include <gtest/gtest.h>

#include "bbs/drop_choice.h"
#include "bbs/pcboard_fixtures.h"
#include "platform/error.h"

namespace marlo::bbs {
namespace {

using droptest::ChangedOutside;
using droptest::PatternRecord;
using droptest::PutAt;
using droptest::PutLongAt;
using droptest::PutWordAt;
using droptest::RecordString;
using droptest::SampleUsersSys;
using droptest::Span;
using droptest::TextAt;
using droptest::WordAt;

constexpr platform::ClockTime kNow{2026, 3, 14, 18, 40, 15, 0};

TEST(UsersSys, ReadsTheLongRecord) {
  CallerState c;
  ParseUsersSys(UsersSysRecordOf(RecordString(SampleUsersSys(1500), kUsersSysLongSize)), c);
  EXPECT_EQ(c.DropFileType, kUsersSys);
  EXPECT_EQ(c.UsersSysVersion, 1500);
  EXPECT_EQ(c.UserName, "JANE PLAYER");  // zero bytes after the name read as blanks
  EXPECT_EQ(c.City, "Springfield");
  EXPECT_EQ(c.Password, "SECRET");
  EXPECT_EQ(c.DataPhone, "541-555-0102");
  EXPECT_EQ(c.HomePhone, "541-555-0101");
  EXPECT_EQ(c.LastTimeOn, "17:15 ");
  EXPECT_EQ(c.ExpertMode, "Y");
  EXPECT_EQ(c.DefaultProtocol, "Z");
  EXPECT_EQ(c.SecurityLevel, 110);
  EXPECT_EQ(c.TimesOn, 42);
  EXPECT_EQ(c.PageLength, 24);
  EXPECT_EQ(c.TotalUploads, 12);
  EXPECT_EQ(c.TotalDownloads, 34);
  EXPECT_EQ(c.DailyDownloadBytes, 500000);
  EXPECT_EQ(c.UserComment, "Plays cards");
  EXPECT_EQ(c.ElapsedTimeOn, 25);
  EXPECT_EQ(c.LastConference, 4);
  EXPECT_EQ(c.TotalDownloadBytes, 7000000);
  EXPECT_EQ(c.TotalUploadBytes, 3000000);
  EXPECT_EQ(c.DeleteFlag, 0);
  EXPECT_EQ(c.MessagesRead, 812);
  EXPECT_EQ(c.MessagesLeft, 37);
  EXPECT_EQ(c.UserAlias, "JANIE");
}

TEST(UsersSys, VersionSelectsTheLayoutAndAliasFlag) {
  struct Case {
    int Version;
    const char* AliasFlag;
    const char* Alias;
    std::size_t Size;
  } const cases[] = {
      {1450, "1", "", kUsersSysShortSize},  // no alias in the short layout
      {1499, "1", "", kUsersSysShortSize}, {1500, "1", "JANIE", kUsersSysLongSize},
      {1500, "0", "", kUsersSysLongSize},  {1510, "Y", "JANIE", kUsersSysLongSize},
      {-1, "1", "", kUsersSysShortSize},
  };
  for (const Case& test : cases) {
    UsersSysRecord r = SampleUsersSys(test.Version);
    PutAt(r, 258, test.AliasFlag);
    CallerState c;
    c.UserAlias = "stale";
    ParseUsersSys(UsersSysRecordOf(RecordString(r, test.Size)), c);
    EXPECT_EQ(c.UserAlias, test.Alias) << test.Version << test.AliasFlag;
    c.MinutesLeft = 5;
    EXPECT_EQ(FormatUsersSys(r, c, kNow).size(), test.Size) << test.Version;
  }
}

TEST(UsersSys, ShortFileIsInputPastEnd) {
  struct Case {
    int Version;
    std::size_t Size;
  } const cases[] = {{1450, 257}, {1500, 284}, {1500, 258}, {0, 0}};
  for (const Case& test : cases) {
    try {
      UsersSysRecordOf(RecordString(SampleUsersSys(test.Version), test.Size), 60);
      ADD_FAILURE() << test.Version << " " << test.Size;
    } catch (const platform::DoorError& error) {
      EXPECT_EQ(error.Number(), platform::kInputPastEnd);
      EXPECT_EQ(error.Location(), 60);
    }
  }
}

TEST(UsersSys, WrittenBackKeepingEveryOtherByte) {
  const UsersSysRecord read = SampleUsersSys(1500);
  CallerState c;
  ParseUsersSys(read, c);
  c.ExpirationDate = "991231";  // from the PCBoard user file
  c.MinutesDeducted = 3;
  c.MinutesUsed = 20;
  c.SecurityLevel = 70000;  // low 16 bits
  c.PageLength = 300;       // held at 255
  c.UserAlias = "NEW ALIAS";
  const std::string written = FormatUsersSys(read, c, kNow);
  ASSERT_EQ(written.size(), kUsersSysLongSize);
  UsersSysRecord out{};
  std::copy(written.begin(), written.end(), out.begin());

  EXPECT_EQ(out[39], 1);
  EXPECT_EQ(WordAt(out, 132), WordAt(read, 132));  // the call goes on: no day number
  EXPECT_EQ(TextAt(out, 134, 6), "18:40 ");
  EXPECT_EQ(WordAt(out, 145), 70000 - 65536);
  EXPECT_EQ(out[149], 255);
  EXPECT_EQ(WordAt(out, 220), 3 + 25);
  EXPECT_EQ(static_cast<std::uint16_t>(WordAt(out, 222)), 36524);  // 31 December 1999
  EXPECT_EQ(TextAt(out, 259, 26), "NEW ALIAS                 ");
  const auto keptFields = Span({{39, 1},
                                {134, 6},
                                {141, 1},
                                {145, 2},
                                {149, 5},
                                {154, 4},
                                {220, 4},
                                {226, 11},
                                {250, 8},
                                {259, 26}});
  EXPECT_TRUE(ChangedOutside(read, out, keptFields).empty());

  // The fields the door only carries come back with their values.
  CallerState again;
  ParseUsersSys(out, again);
  EXPECT_EQ(again.DailyDownloadBytes, 500000);
  EXPECT_EQ(again.TotalDownloadBytes, 7000000);
  EXPECT_EQ(again.TotalUploadBytes, 3000000);
  EXPECT_EQ(again.MessagesRead, 812);
  EXPECT_EQ(again.MessagesLeft, 37);
  EXPECT_EQ(again.LastConference, 4);
  EXPECT_EQ(again.DefaultProtocol, "Z");
}

TEST(UsersSys, HangUpRecordsTheDayAndTheVisit) {
  const UsersSysRecord read = SampleUsersSys(1450);
  CallerState c;
  ParseUsersSys(read, c);
  c.HangUp = 1;
  c.MinutesDeducted = -5;  // the sysop gave five minutes
  c.MinutesUsed = 20;
  const std::string written = FormatUsersSys(read, c, kNow);
  ASSERT_EQ(written.size(), kUsersSysShortSize);
  UsersSysRecord out{};
  std::copy(written.begin(), written.end(), out.begin());
  EXPECT_EQ(static_cast<std::uint16_t>(WordAt(out, 132)), 46021 + 14 + 59);  // 14 March 2026
  EXPECT_EQ(WordAt(out, 220), -5 + 25 + 20);
  // Minutes used today held at the field's end instead of failing at exit.
  c.ElapsedTimeOn = 32767;
  std::string held = FormatUsersSys(read, c, kNow);
  EXPECT_EQ(static_cast<unsigned char>(held[220]) | (static_cast<unsigned char>(held[221]) << 8),
            32767);
}

}  // namespace
}  // namespace marlo::bbs
