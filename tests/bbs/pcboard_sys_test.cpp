#include "bbs/pcboard_sys.h"

#include <gtest/gtest.h>

#include "bbs/pcboard_fixtures.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "support/process_state.h"

namespace marlo::bbs {
namespace {

using droptest::ChangedOutside;
using droptest::PatternRecord;
using droptest::PutAt;
using droptest::PutWordAt;
using droptest::SamplePcboardSys;
using droptest::Span;
using droptest::TextAt;
using droptest::WordAt;

TEST(PcboardSys, ReadsTheRecord) {
  CallerState c;
  EXPECT_EQ(ParsePcboardSys(SamplePcboardSys(), kPcboardSys, c), PcboardCall::kCaller);
  EXPECT_EQ(c.DropFileType, kPcboardSys);
  EXPECT_EQ(c.LocalDisplay, -1);
  EXPECT_EQ(c.PrinterOn, 0);
  EXPECT_EQ(c.PageBell, -1);
  EXPECT_EQ(c.CallerAlarm, 0);
  EXPECT_EQ(c.SysopFlag, "N");
  EXPECT_EQ(c.ErrorCorrected, 1);
  EXPECT_EQ(c.GraphicsText, "Y");
  EXPECT_EQ(c.ColourMode, -1);
  EXPECT_EQ(c.NodeChatStatus, "A");
  EXPECT_EQ(c.PortBaud, "38400");
  EXPECT_EQ(c.ConnectBaud, "2400");
  EXPECT_EQ(c.UserRecord, 57);
  EXPECT_EQ(c.IsSysop, 0);
  EXPECT_EQ(c.FirstName, "JANE");
  EXPECT_EQ(c.Password, "SECRET");
  EXPECT_EQ(c.LogonMinute, 18 * 60 + 30);
  EXPECT_EQ(c.MinutesUsed, 12);
  EXPECT_EQ(c.LogonTimeText, "18:30");
  EXPECT_EQ(c.TimeAllowed, 90);
  EXPECT_EQ(c.DownloadBytesAllowed, 102400);
  EXPECT_EQ(c.ConferenceExitedFrom, "7");
  EXPECT_EQ(c.LanguageExt, ".FRE");
  EXPECT_EQ(c.UserName, "JANE PLAYER");
  EXPECT_EQ(c.MinutesLeftAtEntry, 45);
  EXPECT_EQ(c.NodeNumber, 3);  // the byte's value, not a digit
  EXPECT_EQ(c.ComPort, 2);     // a digit
}

class PcboardSysClockTest : public marlo::test::ProcessStateTest {};

// The minutes used are counted from the logon minute the BBS wrote: one far outside the day
// holds them at the field's largest value, as the minutes left are held, instead of wrapping.
TEST_F(PcboardSysClockTest, MinutesUsedHoldAtTheFieldsEnds) {
  struct Case {
    std::int16_t LogonMinute;
    std::int16_t MinutesUsed;  // at 14:05
  } cases[] = {{14 * 60, 5}, {14 * 60 + 10, 1435}, {-32768, 32767}, {-100, 945}};
  for (const Case& k : cases) {
    PcboardSysRecord r = SamplePcboardSys();
    PutWordAt(r, 52, k.LogonMinute);
    CallerState& c = Caller();
    ASSERT_EQ(ParsePcboardSys(r, kPcboardSys, c), PcboardCall::kCaller);
    ASSERT_TRUE(platform::ClockStartAt("1996-02-15T14:05:00"));
    c.DoorStartMinute = 14 * 60 + 5;
    UpdateCallerTime();
    EXPECT_EQ(c.MinutesUsed, k.MinutesUsed) << k.LogonMinute;
  }
}

TEST(PcboardSys, BesideUsersSysSomeFieldsAreNotTaken) {
  CallerState c;
  c.UserName = "FROM USERS.SYS";
  EXPECT_EQ(ParsePcboardSys(SamplePcboardSys(), kUsersSys, c), PcboardCall::kCaller);
  EXPECT_EQ(c.DropFileType, kUsersSys);
  EXPECT_EQ(c.UserName, "FROM USERS.SYS");
  EXPECT_EQ(c.MinutesUsed, 0);
  EXPECT_EQ(c.LanguageExt, "");
  EXPECT_EQ(c.MinutesLeftAtEntry, 45);
}

TEST(PcboardSys, FlagsAndSpeedsAsWritten) {
  PcboardSysRecord r = SamplePcboardSys();
  PutAt(r, 0, " 0");
  PutAt(r, 8, " ");
  PutAt(r, 9, " 0");
  PutAt(r, 11, "N");
  PutAt(r, 18, "local");
  PutWordAt(r, 23, 1);
  PutAt(r, 125, " ");
  CallerState c;
  EXPECT_EQ(ParsePcboardSys(r, kPcboardSys, c), PcboardCall::kCaller);
  EXPECT_EQ(c.LocalDisplay, 0);
  EXPECT_EQ(c.SysopFlag, "");  // a blank flag is stored empty
  EXPECT_EQ(c.ErrorCorrected, 0);
  EXPECT_EQ(c.GraphicsText, "N");
  EXPECT_EQ(c.ColourMode, 0);
  EXPECT_EQ(c.ConnectBaud, "LOCAL");
  EXPECT_EQ(c.IsSysop, 1);
  EXPECT_EQ(c.ComPort, 0);
}

TEST(PcboardSys, EmptyConnectSpeedMeansNoCaller) {
  PcboardSysRecord r = SamplePcboardSys();
  PutAt(r, 18, "     ");
  CallerState c;
  EXPECT_EQ(ParsePcboardSys(r, kPcboardSys, c), PcboardCall::kNoCaller);
  EXPECT_EQ(ParsePcboardSys(r, kUsersSys, c), PcboardCall::kNoCaller);
}

TEST(PcboardSys, ShortFileIsInputPastEnd) {
  const std::string content(127, ' ');
  try {
    platform::RecordOf<kPcboardSysSize>(content, kPcboardSysLocation);
    FAIL() << "no error";
  } catch (const platform::DoorError& error) {
    EXPECT_EQ(error.Number(), platform::kInputPastEnd);
    EXPECT_EQ(error.Location(), kPcboardSysLocation);
  }
  EXPECT_EQ(platform::RecordOf<kPcboardSysSize>(std::string(200, 'x'), 0)[127], 'x');
}

TEST(PcboardSys, WrittenBackKeepingEveryOtherByte) {
  const PcboardSysRecord read = SamplePcboardSys();
  CallerState c;
  EXPECT_EQ(ParsePcboardSys(read, kPcboardSys, c), PcboardCall::kCaller);
  c.LocalDisplay = 0;
  c.PrinterOn = -1;
  c.SysopFlag = "X";
  c.MinutesUsed = 40;
  c.MinutesLeft = 17;
  c.LanguageExt = " .FR ";
  const PcboardSysRecord written = FormatPcboardSys(read, c);
  EXPECT_EQ(TextAt(written, 0, 9), " 0-1-1 0X");
  EXPECT_EQ(TextAt(written, 11, 2), "YA");
  EXPECT_EQ(WordAt(written, 54), 40);
  EXPECT_EQ(WordAt(written, 63), 100);  // 102400 bytes written back as 100 K
  EXPECT_EQ(TextAt(written, 80, 4), ".FR ");
  EXPECT_EQ(WordAt(written, 109), 17);
  const auto keptFields = Span({{0, 9}, {11, 2}, {54, 2}, {63, 2}, {80, 4}, {109, 2}});
  EXPECT_TRUE(ChangedOutside(read, written, keptFields).empty());
  // Everything the reader took, apart from the fields the door changed, reads the same again.
  CallerState again;
  EXPECT_EQ(ParsePcboardSys(written, kPcboardSys, again), PcboardCall::kCaller);
  EXPECT_EQ(again.UserName, c.UserName);
  EXPECT_EQ(again.DownloadBytesAllowed, c.DownloadBytesAllowed);
  EXPECT_EQ(again.NodeNumber, c.NodeNumber);
}

TEST(PcboardSys, BesideUsersSysTheLanguageIsLeftAlone) {
  const PcboardSysRecord read = SamplePcboardSys();
  CallerState c;
  EXPECT_EQ(ParsePcboardSys(read, kUsersSys, c), PcboardCall::kCaller);
  c.LanguageExt = ".XX";
  EXPECT_EQ(TextAt(FormatPcboardSys(read, c), 80, 4), ".FRE");
}

TEST(PcboardSys, HangUpWritesTheLogOffForm) {
  const PcboardSysRecord read = SamplePcboardSys();
  CallerState c;
  EXPECT_EQ(ParsePcboardSys(read, kPcboardSys, c), PcboardCall::kCaller);
  c.HangUp = 1;
  c.SysopFlag = "";
  const PcboardSysRecord written = FormatPcboardSys(read, c);
  EXPECT_EQ(TextAt(written, 0, kPcboardSysSize), "-1 0-1 0 " + std::string(119, ' '));
}

}  // namespace
}  // namespace marlo::bbs
