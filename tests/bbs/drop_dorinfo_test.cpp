#include <gtest/gtest.h>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"

namespace marlo::bbs {
namespace {

using droptest::FirstLines;
using droptest::Fixture;
using droptest::kNow;
using droptest::WithLines;

CallerState Read(const std::string& content, const std::string& path = "/bbs/node2/DORINFO2.DEF") {
  CallerState caller;
  caller.DropFilePath = path;
  ParseDorinfoDef(content, kNow, caller);
  return caller;
}

TEST(DorinfoDef, ReadsEveryField) {
  const CallerState c = Read(Fixture("DORINFO2.DEF"));
  EXPECT_EQ(c.DropFileType, kDorinfoDef);
  EXPECT_EQ(c.DropBbsName, "The Card Table");
  EXPECT_EQ(c.DorSysopFirst, "Sam");
  EXPECT_EQ(c.DorSysopLast, "Sysop");
  EXPECT_EQ(c.ComPortText, "COM2");
  EXPECT_EQ(c.ComPort, 2);
  EXPECT_EQ(c.LocalMode, 0);
  EXPECT_EQ(c.IsSysop, 0);
  EXPECT_EQ(c.DorinfoBaudLine, "19200 BAUD,N,8,1");
  EXPECT_EQ(c.ConnectBaud, "19200");
  EXPECT_EQ(c.PortBaud, "19200");
  EXPECT_EQ(c.RecordLockingText, "0");
  EXPECT_EQ(c.FirstName, "JANE");
  EXPECT_EQ(c.LastName, "PLAYER");
  EXPECT_EQ(c.UserName, "JANE PLAYER");
  EXPECT_EQ(c.City, "Springfield, OR");
  EXPECT_EQ(c.GraphicsText, "1");
  EXPECT_EQ(c.ColourMode, -1);
  EXPECT_EQ(c.SecurityLevel, 110);
  EXPECT_EQ(c.MinutesLeftAtEntry, 60);
  EXPECT_EQ(c.DropTrailer, "-1");
  EXPECT_EQ(c.NodeNumber, 2);
  EXPECT_EQ(c.LocalDisplay, -1);
  EXPECT_EQ(c.LogonTimeText, "18:40");
  EXPECT_EQ(c.LogonMinute, 18 * 60 + 40);
  EXPECT_EQ(c.TimesOn, 1);
  EXPECT_EQ(c.LastCallDate, "01-01-80");
}

TEST(DorinfoDef, NodeDigitComesFromTheFileName) {
  struct Case {
    const char* Path;
    std::int16_t Node;
  } const cases[] = {
      {"/bbs/DORINFO1.DEF", 1}, {"/bbs/DORINFO7.DEF", 7}, {"DORINFO9.DEF", 9},
      {"/bbs/DORINFO.DEF", 1},  // no digit
      {"/bbs/DORINFO0.DEF", 1}, {"/bbs/DORINFOA.DEF", 1}, {"", 1},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(Read(Fixture("DORINFO2.DEF"), test.Path).NodeNumber, test.Node) << test.Path;
  }
}

TEST(DorinfoDef, LocalLoginMakesTheCallerTheSysop) {
  const std::string base = Fixture("DORINFO2.DEF");
  for (const char* port : {"COM0", "COM0:", "LOCAL", ""}) {
    CallerState c = Read(WithLines(base, {{4, port}, {5, "0 BAUD,N,8,1"}}));
    EXPECT_EQ(c.ComPort, 0) << port;
    EXPECT_EQ(c.LocalMode, 1) << port;
    EXPECT_EQ(c.IsSysop, 1) << port;
    EXPECT_EQ(c.ConnectBaud, "LOCAL") << port;
    EXPECT_EQ(c.PortBaud, "LOCAL") << port;
    c.MinutesLeft = c.MinutesLeftAtEntry;
    EXPECT_EQ(droptest::CrLfLines(FormatDorinfoDef(c)).at(3), "COM0") << port;
  }
}

TEST(DorinfoDef, GraphicsAndShortFiles) {
  const std::string base = Fixture("DORINFO2.DEF");
  EXPECT_EQ(Read(WithLines(base, {{10, "0"}})).ColourMode, 0);
  EXPECT_EQ(Read(WithLines(base, {{10, "2"}})).ColourMode, -1);
  EXPECT_EQ(Read(WithLines(base, {{5, "19200"}})).ConnectBaud, "");  // no blank: no speed

  // Twelve lines (Synchronet, Sonic BBS): written back with twelve.
  const std::string twelve = FirstLines(base, 12);
  CallerState c = Read(twelve);
  EXPECT_EQ(c.DropTrailer, "");
  c.MinutesLeft = c.MinutesLeftAtEntry;
  EXPECT_EQ(FormatDorinfoDef(c), twelve);
}

}  // namespace
}  // namespace marlo::bbs
