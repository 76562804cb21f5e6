#include <gtest/gtest.h>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"
#include "platform/error.h"

namespace marlo::bbs {
namespace {

using droptest::Fixture;
using droptest::kNow;

CallerState Read(const std::string& content, const platform::ClockTime& now = kNow) {
  CallerState caller;
  ParseGtuserBbs(content, now, caller);
  return caller;
}

// The fixture's line with one field replaced: security code, names, the unused field, speed,
// terminal, date, the two minute limits and the logon time.
std::string Line(const std::string& code = "A", const std::string& last = "PLAYER",
                 const std::string& unused = "SY", const std::string& speed = "19200,2400",
                 const std::string& terminal = "ANSI", const std::string& minutes = "60 45",
                 const std::string& logon = "18:30") {
  return code + " JANE " + last + " " + unused + " " + speed + " " + terminal + " 03-14-96 " +
         minutes + " " + logon + "\r\n";
}

TEST(GtuserBbs, ReadsTheFields) {
  ASSERT_EQ(Fixture("GTUSER.BBS"), Line());
  const CallerState c = Read(Fixture("GTUSER.BBS"));
  EXPECT_EQ(c.DropFileType, kGtuserBbs);
  EXPECT_EQ(c.SecurityLevel, 52);
  EXPECT_EQ(c.FirstName, "JANE");
  EXPECT_EQ(c.LastName, "PLAYER");
  EXPECT_EQ(c.UserName, "JANE PLAYER");
  EXPECT_EQ(c.IsSysop, 1);
  EXPECT_EQ(c.PortBaud, "19200");
  EXPECT_EQ(c.ConnectBaud, "2400");
  EXPECT_EQ(c.LocalMode, 0);
  EXPECT_EQ(c.ColourMode, -1);
  EXPECT_EQ(c.LastCallDate, "03-14-96");
  EXPECT_EQ(c.LogonTimeText, "18:30");
  EXPECT_EQ(c.LogonMinute, 18 * 60 + 30);
  EXPECT_EQ(c.MinutesLeftAtEntry, 45 - 10);  // the smaller limit less the ten minutes since logon
  EXPECT_EQ(c.LocalDisplay, -1);
}

TEST(GtuserBbs, SecurityCodes) {
  struct Case {
    const char* Code;
    std::int32_t Level;
  } const cases[] = {{"0", 62}, {"5", 57}, {"9", 53}, {"A", 52}, {"Z", 27},
                     {"a", 26}, {"z", 1},  {"?", 63}, {"~", 63}};
  for (const Case& test : cases)
    EXPECT_EQ(Read(Line(test.Code)).SecurityLevel, test.Level) << test.Code;
  EXPECT_EQ(Read("").SecurityLevel, 63);
}

TEST(GtuserBbs, FieldVariants) {
  CallerState noLast = Read(Line("A", ";"));
  EXPECT_EQ(noLast.LastName, " ");
  EXPECT_EQ(noLast.UserName, "JANE  ");

  EXPECT_EQ(Read(Line("A", "PLAYER", "XX")).IsSysop, 0);

  CallerState oneSpeed = Read(Line("A", "PLAYER", "XX", "9600"));
  EXPECT_EQ(oneSpeed.ConnectBaud, "9600");
  EXPECT_EQ(oneSpeed.PortBaud, "");

  CallerState local = Read(Line("A", "PLAYER", "XX", "38400,LOCAL"));
  EXPECT_EQ(local.ConnectBaud, "LOCAL");
  EXPECT_EQ(local.PortBaud, "38400");
  EXPECT_EQ(local.LocalMode, 1);

  EXPECT_EQ(Read(Line("A", "PLAYER", "XX", "2400", "TTY")).ColourMode, 0);
  EXPECT_EQ(Read(Line("A", "PLAYER", "XX", "2400", "ANSI", "30 90")).MinutesLeftAtEntry, 20);
}

TEST(GtuserBbs, LogonBeforeMidnightCountsFromTheDayBefore) {
  const platform::ClockTime afterMidnight{2026, 3, 15, 0, 10, 0, 0};
  const CallerState c =
      Read(Line("A", "PLAYER", "SY", "2400", "ANSI", "60 45", "23:50"), afterMidnight);
  EXPECT_EQ(c.MinutesLeftAtEntry, 45 - 20);
}

TEST(GtuserBbs, MalformedLinesLeaveFieldsEmpty) {
  for (const char* line : {"", "A", "A JANE", "     ", "A JANE PLAYER", "AAAAAAAAAAAA"}) {
    const CallerState c = Read(line);
    EXPECT_EQ(c.LastName, "") << line;
    EXPECT_EQ(c.ConnectBaud, "") << line;
    EXPECT_EQ(c.ColourMode, 0) << line;
    EXPECT_EQ(c.LastCallDate, "") << line;
  }
  EXPECT_EQ(Read("A JANE").FirstName, "");  // the name's closing blank is missing
  EXPECT_EQ(Read("A JANE PLAYER").FirstName, "JANE");
}

TEST(GtuserBbs, MinuteLimitTooLargeIsOverflow) {
  try {
    Read(Line("A", "PLAYER", "SY", "2400", "ANSI", "99999 45"));
    FAIL() << "no error";
  } catch (const platform::DoorError& error) {
    EXPECT_EQ(error.Number(), platform::kOverflow);
    EXPECT_EQ(error.Location(), kGtuserBbsFormat.Location);
  }
}

}  // namespace
}  // namespace marlo::bbs
