#include <gtest/gtest.h>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"

namespace marlo::bbs {
namespace {

using droptest::FirstLines;
using droptest::Fixture;
using droptest::kNow;
using droptest::WithLines;

CallerState Read(const std::string& content) {
  CallerState caller;
  ParseSfdoorsDat(content, kNow, caller);
  return caller;
}

TEST(SfdoorsDat, ReadsEveryField) {
  const CallerState c = Read(Fixture("SFDOORS.DAT"));
  EXPECT_EQ(c.DropFileType, kSfdoorsDat);
  EXPECT_EQ(c.UserRecord, 5);
  EXPECT_EQ(c.IsSysop, 0);
  EXPECT_EQ(c.UserName, "Jane Player");
  EXPECT_EQ(c.Password, "SECRET");
  EXPECT_EQ(c.FirstName, "Jane");
  EXPECT_EQ(c.ConnectBaud, "2400");
  EXPECT_EQ(c.ComPort, 1);
  EXPECT_EQ(c.MinutesLeftAtEntry, 45);
  EXPECT_EQ(c.SfdoorsLine8, 66000);
  EXPECT_EQ(c.SfdoorsLine9, "C:\\SF\\");
  EXPECT_EQ(c.SfdoorsAnsiText, "TRUE");
  EXPECT_EQ(c.AnsiTerminal, -1);
  EXPECT_EQ(c.ColourMode, -1);
  EXPECT_EQ(c.SecurityLevel, 50);
  EXPECT_EQ(c.TotalUploads, 4);
  EXPECT_EQ(c.TotalDownloads, 6);
  EXPECT_EQ(c.TimeAllowed, 60);
  EXPECT_EQ(c.SfdoorsLogonSeconds, 66000);
  EXPECT_EQ(c.LogonTimeText, "18:20");
  EXPECT_EQ(c.LogonMinute, 18 * 60 + 40);  // the clock's, not line 15's
  EXPECT_EQ(c.SfdoorsLine16, 120);
  EXPECT_EQ(c.SfdoorsLine17, "FALSE");
  EXPECT_EQ(c.SfdoorsLine18, "FALSE");
  EXPECT_EQ(c.SfdoorsLine19, "TRUE");
  EXPECT_EQ(c.SfdoorsLine20, "38400");
  EXPECT_EQ(c.ErrorCorrected, 1);
  EXPECT_EQ(c.SfdoorsLine22, "1");
  EXPECT_EQ(c.SfdoorsLine23, "2");
  EXPECT_EQ(c.NodeNumber, 3);
  EXPECT_EQ(c.SfdoorsLine25, 10);
  EXPECT_EQ(c.FilesDownloadedToday, 1);
  EXPECT_EQ(c.MaxDailyDownloadK, 1000);
  EXPECT_EQ(c.DailyDownloadK, 200);
  EXPECT_EQ(c.TotalUploadK, 300);
  EXPECT_EQ(c.TotalDownloadK, 400);
  EXPECT_EQ(c.HomePhone, "541-555-0101");
  EXPECT_EQ(c.City, "Springfield, OR");
  EXPECT_EQ(c.DropTrailer, "EXTRA");
  EXPECT_EQ(c.LocalDisplay, -1);
  EXPECT_EQ(c.LastCallDate, "03-14-26");
  EXPECT_EQ(c.TimesOn, 1);
}

TEST(SfdoorsDat, LogonSecondsWithoutPadding) {
  struct Case {
    const char* Seconds;
    const char* Text;
  } const cases[] = {{"3605", "1:0"}, {"0", "0:0"}, {"45296", "12:34"}, {"86399", "23:59"}};
  for (const Case& test : cases) {
    EXPECT_EQ(Read(WithLines(Fixture("SFDOORS.DAT"), {{15, test.Seconds}})).LogonTimeText,
              test.Text)
        << test.Seconds;
  }
}

TEST(SfdoorsDat, LocalSpeedAndOptionalTrailer) {
  const std::string base = Fixture("SFDOORS.DAT");
  for (const char* speed : {"0", "", "LOCAL", " 0 "}) {
    CallerState c = Read(WithLines(base, {{5, speed}}));
    EXPECT_EQ(c.ConnectBaud, "LOCAL") << speed;
    EXPECT_EQ(droptest::CrLfLines(FormatSfdoorsDat(c)).at(4), "0") << speed;
  }
  EXPECT_EQ(Read(WithLines(base, {{5, "115200"}})).ConnectBaud, "115200");
  EXPECT_EQ(Read(WithLines(base, {{10, "false"}})).ColourMode, 0);
  EXPECT_EQ(Read(WithLines(base, {{10, "true"}})).AnsiTerminal, -1);
  EXPECT_EQ(Read(WithLines(base, {{21, "true"}})).ErrorCorrected, 1);

  const std::string noTrailer = FirstLines(base, 32);
  CallerState c = Read(noTrailer);
  c.MinutesLeft = c.MinutesLeftAtEntry;
  EXPECT_EQ(FormatSfdoorsDat(c), noTrailer);
}

}  // namespace
}  // namespace marlo::bbs
