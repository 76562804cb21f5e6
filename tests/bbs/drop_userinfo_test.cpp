#include <gtest/gtest.h>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"

namespace marlo::bbs {
namespace {

using droptest::Fixture;
using droptest::kNow;
using droptest::WithLines;

// As the door reads it: DOOR.SYS from the same folder first, then USERINFO.DAT over it.
CallerState Read(const std::string& userinfo) {
  CallerState caller;
  ParseDoorSys(Fixture("wildcat/DOOR.SYS"), kNow, caller);
  ParseUserinfoDat(userinfo, caller);
  return caller;
}

TEST(UserinfoDat, OverridesTheDoorSysFields) {
  const CallerState c = Read(Fixture("wildcat/USERINFO.DAT"));
  EXPECT_EQ(c.DropFileType, kUserinfoDat);
  EXPECT_EQ(c.UserName, "Jane Player");
  EXPECT_EQ(c.ConnectBaud, "14400");
  EXPECT_EQ(c.CallinfoLine27, "8");
  EXPECT_EQ(c.AnsiNgText, "Y");
  EXPECT_EQ(c.ErrorCorrected, 1);
  EXPECT_EQ(c.LogonTimeLine, "14:22 02/22/96");
  EXPECT_EQ(c.LogonTimeText, "14:22");
  EXPECT_EQ(c.LogonMinute, 14 * 60 + 22);
  EXPECT_EQ(c.CallinfoLine10, "14:28 02/22/96");
  EXPECT_EQ(c.MinutesLeftAtEntry, 52);
  EXPECT_EQ(c.UserInfoLine9, "N");
  EXPECT_EQ(c.LastConference, 2);
  EXPECT_EQ(c.UserInfoLine11, 0);
  EXPECT_EQ(c.UserInfoLine12, "NEWUSER");
  EXPECT_EQ(c.UserInfoLine13, 60);
  EXPECT_EQ(c.CallinfoLine36, "1");
  EXPECT_EQ(c.UserAlias, "JANIE");
  EXPECT_EQ(c.UserInfoLine16, "N");
  EXPECT_EQ(c.UserInfoLine17, 3);
  EXPECT_EQ(c.UserInfoLine18, 120);
  EXPECT_EQ(c.LastFileScanDate, "02/20/96");
  // Kept from the short DOOR.SYS beside it.
  EXPECT_EQ(c.ComPort, 1);
  EXPECT_EQ(c.SecurityLevel, 100);
  EXPECT_EQ(c.City, "Springfield, OR");
  EXPECT_EQ(c.PortBaud, "38400");
}

TEST(UserinfoDat, LogonTimeAndFlags) {
  const std::string base = Fixture("wildcat/USERINFO.DAT");
  const CallerState padded = Read(WithLines(base, {{6, " 9:05 02/22/96"}}));
  EXPECT_EQ(padded.LogonTimeText, "9:05");  // trimmed after the line itself was trimmed
  EXPECT_EQ(padded.LogonMinute, 9 * 60 + 5);
  EXPECT_EQ(Read(WithLines(base, {{5, "N"}})).ErrorCorrected, 0);
  EXPECT_EQ(Read(WithLines(base, {{6, ""}})).LogonMinute, 0);
}

}  // namespace
}  // namespace marlo::bbs
