#include <gtest/gtest.h>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"

namespace marlo::bbs {
namespace {

using droptest::ChangedLines;
using droptest::Fixture;
using droptest::kNow;
using droptest::WithLines;

CallerState Read(const std::string& content) {
  CallerState caller;
  ParseTribbsSys(content, kNow, caller);
  return caller;
}

TEST(TribbsSys, ReadsEveryField) {
  const CallerState c = Read(Fixture("TRIBBS.SYS"));
  EXPECT_EQ(c.DropFileType, kTribbsSys);
  EXPECT_EQ(c.UserRecord, 5);
  EXPECT_EQ(c.IsSysop, 0);
  EXPECT_EQ(c.UserName, "Jane Player");
  EXPECT_EQ(c.FirstName, "Jane");
  EXPECT_EQ(c.Password, "SECRET");
  EXPECT_EQ(c.SecurityLevel, 100);
  EXPECT_EQ(c.ExpertMode, "N");
  EXPECT_EQ(c.AnsiTerminal, -1);
  EXPECT_EQ(c.MinutesLeftAtEntry, 45);
  EXPECT_EQ(c.HomePhone, "541-555-0101");
  EXPECT_EQ(c.City, "Springfield, OR");
  EXPECT_EQ(c.BirthDate, "07/04/70");
  EXPECT_EQ(c.NodeNumber, 2);
  EXPECT_EQ(c.ComPort, 1);
  EXPECT_EQ(c.ConnectBaud, "2400");
  EXPECT_EQ(c.PortBaud, "19200");
  EXPECT_EQ(c.TribbsLine15, "Z");
  EXPECT_EQ(c.ErrorCorrected, -1);
  EXPECT_EQ(c.DropBbsName, "The Card Table");
  EXPECT_EQ(c.SysopName, "Sam Sysop");
  EXPECT_EQ(c.SysopFirstName, "Sam");
  EXPECT_EQ(c.SysopLastName, "Sysop");
  EXPECT_EQ(c.LocalDisplay, -1);
  EXPECT_EQ(c.LogonTimeText, "18:40");
  EXPECT_EQ(c.TimesOn, 1);
  EXPECT_EQ(c.LastCallDate, "01-01-80");
}

TEST(TribbsSys, LinesAreKeptUntrimmedExceptFlagsAndSysop) {
  const std::string original = WithLines(Fixture("TRIBBS.SYS"), {{2, " Jane Player "},
                                                                 {5, " N "},
                                                                 {6, " Y "},
                                                                 {9, " Springfield "},
                                                                 {16, " Y "},
                                                                 {18, " Sam Sysop "}});
  CallerState c = Read(original);
  EXPECT_EQ(c.UserName, " Jane Player ");
  EXPECT_EQ(c.FirstName, "");  // the part before the first blank
  EXPECT_EQ(c.City, " Springfield ");
  EXPECT_EQ(c.ExpertMode, "N");
  EXPECT_EQ(c.AnsiTerminal, -1);
  EXPECT_EQ(c.ErrorCorrected, -1);
  EXPECT_EQ(c.SysopName, "Sam Sysop");
  c.MinutesLeft = c.MinutesLeftAtEntry;
  EXPECT_EQ(ChangedLines(original, FormatTribbsSys(c)),
            (std::map<int, std::string>{{5, "N"}, {6, "Y"}, {16, "Y"}, {18, "Sam Sysop"}}));
}

TEST(TribbsSys, LocalSpeeds) {
  const std::string base = Fixture("TRIBBS.SYS");
  CallerState local = Read(WithLines(base, {{13, "0"}, {14, "0"}}));
  EXPECT_EQ(local.ConnectBaud, "LOCAL");
  EXPECT_EQ(local.PortBaud, "LOCAL");
  std::vector<std::string> written = droptest::CrLfLines(FormatTribbsSys(local));
  EXPECT_EQ(written.at(12), "0");
  EXPECT_EQ(written.at(13), "0");

  CallerState unlocked = Read(WithLines(base, {{14, "0"}}));
  EXPECT_EQ(unlocked.PortBaud, "2400");  // a copy of the connect speed

  CallerState oneWordSysop = Read(WithLines(base, {{18, "Sysop"}}));
  EXPECT_EQ(oneWordSysop.SysopName, "Sysop");
  EXPECT_EQ(oneWordSysop.SysopFirstName, "");
  EXPECT_EQ(Read(WithLines(base, {{1, "1"}})).IsSysop, 1);
}

}  // namespace
}  // namespace marlo::bbs
