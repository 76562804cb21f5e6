#include <gtest/gtest.h>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"

namespace marlo::bbs {
namespace {

using droptest::FirstLines;
using droptest::Fixture;
using droptest::WithLines;

CallerState Read(const std::string& content) {
  CallerState caller;
  ParseCallinfoBbs(content, caller);
  return caller;
}

TEST(CallinfoBbs, ReadsEveryField) {
  const CallerState c = Read(Fixture("CALLINFO.BBS"));
  EXPECT_EQ(c.DropFileType, kCallinfoBbs);
  EXPECT_EQ(c.UserName, "Jane Player");
  EXPECT_EQ(c.ConnectBaud, "9600");
  EXPECT_EQ(c.City, "Springfield, OR");
  EXPECT_EQ(c.SecurityLevel, 100);
  EXPECT_EQ(c.MinutesLeftAtEntry, 45);
  EXPECT_EQ(c.GraphicsText, "COLOR");
  EXPECT_EQ(c.ColourMode, -1);
  EXPECT_EQ(c.Password, "SECRET");
  EXPECT_EQ(c.UserRecord, 5);
  EXPECT_EQ(c.IsSysop, 0);
  EXPECT_EQ(c.MinutesUsed, 10);
  EXPECT_EQ(c.CallinfoLine10, "18:20");
  EXPECT_EQ(c.LogonTimeLine, "18:20 03/14/96");
  EXPECT_EQ(c.LogonTimeText, "18:20");
  EXPECT_EQ(c.LogonMinute, 18 * 60 + 20);
  EXPECT_EQ(c.Conferences, "ABC");
  EXPECT_EQ(c.FilesDownloadedToday, 2);
  EXPECT_EQ(c.MaxDailyDownloadK, 100);
  EXPECT_EQ(c.DailyDownloadK, 50);
  EXPECT_EQ(c.CallinfoLine16, 10);
  EXPECT_EQ(c.HomePhone, "541-555-0101");
  EXPECT_EQ(c.CallinfoLastCall, "03/13/96 17:00");
  EXPECT_EQ(c.LastCallDate, "03-13-96");
  EXPECT_EQ(c.ExpertMode, "NOVICE");
  EXPECT_EQ(c.DefaultProtocol, "Zmodem");
  EXPECT_EQ(c.LastFileScanDate, "03/10/96");
  EXPECT_EQ(c.TimesOn, 190);
  EXPECT_EQ(c.PageLength, 23);
  EXPECT_EQ(c.CallinfoLine24, "808");
  EXPECT_EQ(c.TotalUploads, 4);
  EXPECT_EQ(c.TotalDownloads, 6);
  EXPECT_EQ(c.CallinfoLine27, "8");
  EXPECT_EQ(c.CallinfoLine28, "REMOTE");
  EXPECT_EQ(c.ComPortText, "COM1");
  EXPECT_EQ(c.ComPort, 1);
  EXPECT_EQ(c.LocalMode, 0);
  EXPECT_EQ(c.BirthDate, "07/04/70");
  EXPECT_EQ(c.PortBaud, "38400");
  EXPECT_EQ(c.CallinfoLine32, "FALSE");
  EXPECT_EQ(c.ErrorCorrectionText, "MNP/ARQ");
  EXPECT_EQ(c.ErrorCorrected, -1);
  EXPECT_EQ(c.CallinfoLine34, "03/14/96 18:25");
  EXPECT_EQ(c.NodeNumber, 2);
  EXPECT_EQ(c.CallinfoLine36, "1");
  EXPECT_EQ(c.LocalDisplay, -1);
}

TEST(CallinfoBbs, SpeedCodesBothWays) {
  struct Case {
    const char* Code;
    const char* Speed;
    std::int16_t LocalMode;
  } const cases[] = {
      {"0", "2400", 0},  {"1", "300", 0},   {"2", "1200", 0}, {"3", "9600", 0},
      {"4", "19200", 0}, {"5", "LOCAL", 1}, {"7", "7", 0},    {"14400", "14400", 0},
  };
  const std::string base = Fixture("CALLINFO.BBS");
  for (const Case& test : cases) {
    CallerState c = Read(WithLines(base, {{2, test.Code}}));
    EXPECT_EQ(c.ConnectBaud, test.Speed) << test.Code;
    EXPECT_EQ(c.LocalMode, test.LocalMode) << test.Code;
    EXPECT_EQ(droptest::CrLfLines(FormatCallinfoBbs(c)).at(1), test.Code) << test.Code;
  }
}

TEST(CallinfoBbs, LocalLoginsAndOptionalLines) {
  const std::string base = Fixture("CALLINFO.BBS");
  CallerState local = Read(WithLines(base, {{28, "local"}}));
  EXPECT_EQ(local.ConnectBaud, "LOCAL");
  EXPECT_EQ(local.LocalMode, 1);
  EXPECT_EQ(droptest::CrLfLines(FormatCallinfoBbs(local)).at(1), "5");

  CallerState com0 = Read(WithLines(base, {{29, "COM0"}}));
  EXPECT_EQ(com0.ComPort, 0);
  EXPECT_EQ(com0.LocalMode, 1);
  EXPECT_EQ(com0.ConnectBaud, "LOCAL");

  CallerState normal = Read(WithLines(base, {{33, "Normal Connection"}, {35, "-4"}}));
  EXPECT_EQ(normal.ErrorCorrected, 0);
  EXPECT_EQ(normal.NodeNumber, 1);

  // Lines 31 to 36 are optional: a 30-line file keeps the defaults.
  CallerState shortFile = Read(FirstLines(base, 30));
  EXPECT_EQ(shortFile.PortBaud, "");
  EXPECT_EQ(shortFile.NodeNumber, 1);
  EXPECT_EQ(shortFile.ErrorCorrected, 0);
  EXPECT_EQ(droptest::CrLfLines(FormatCallinfoBbs(shortFile)).size(), 36u);
}

}  // namespace
}  // namespace marlo::bbs
