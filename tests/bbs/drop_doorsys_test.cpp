#include <gtest/gtest.h>

#include <functional>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"
#include "platform/error.h"

namespace marlo::bbs {
namespace {

using droptest::FirstLines;
using droptest::Fixture;
using droptest::kNow;
using droptest::WithLines;

CallerState Read(const std::string& content) {
  CallerState caller;
  ParseDoorSys(content, kNow, caller);
  return caller;
}

TEST(DoorSys, ReadsEveryField) {
  const CallerState c = Read(Fixture("DOOR.SYS"));
  EXPECT_EQ(c.DropFileType, kDoorSys);
  EXPECT_EQ(c.ComPortText, "COM2:");
  EXPECT_EQ(c.ComPort, 2);
  EXPECT_EQ(c.LocalMode, 0);
  EXPECT_EQ(c.DoorSysBaud, "19200");
  EXPECT_EQ(c.ConnectBaud, "19200");
  EXPECT_EQ(c.DoorSysLine3, 8);
  EXPECT_EQ(c.NodeNumber, 3);
  EXPECT_EQ(c.PortBaud, "38400");
  EXPECT_EQ(c.LocalDisplay, -1);
  EXPECT_EQ(c.PrinterOn, 0);
  EXPECT_EQ(c.PageBell, -1);
  EXPECT_EQ(c.CallerAlarm, 0);
  EXPECT_EQ(c.UserName, "Jane Q Player");
  EXPECT_EQ(c.City, "Springfield, OR");
  EXPECT_EQ(c.HomePhone, "541 555-0101");
  EXPECT_EQ(c.DataPhone, "541 555-0102");
  EXPECT_EQ(c.Password, "SECRET");
  EXPECT_EQ(c.SecurityLevel, 110);
  EXPECT_EQ(c.TimesOn, 42);
  EXPECT_EQ(c.LastCallDate, "03-14-96");
  EXPECT_EQ(c.SecondsLeftText, "3600");
  EXPECT_EQ(c.MinutesLeftAtEntry, 60);
  EXPECT_EQ(c.GraphicsText, "GR");
  EXPECT_EQ(c.ColourMode, -1);
  EXPECT_EQ(c.PageLength, 24);
  EXPECT_EQ(c.ExpertMode, "N");
  EXPECT_EQ(c.Conferences, "1,2,3");
  EXPECT_EQ(c.ConferenceExitedFrom, "7");
  EXPECT_EQ(c.ExpirationDate, "12-31-99");
  EXPECT_EQ(c.UserRecord, 5);
  EXPECT_EQ(c.IsSysop, 0);
  EXPECT_EQ(c.DefaultProtocol, "Z");
  EXPECT_EQ(c.TotalUploads, 12);
  EXPECT_EQ(c.TotalDownloads, 34);
  EXPECT_EQ(c.DailyDownloadK, 100);
  EXPECT_EQ(c.MaxDailyDownloadK, 9999);
  EXPECT_EQ(c.BirthDate, "07-04-70");
  EXPECT_EQ(c.MainDirPath, "C:\\BBS\\MAIN\\");
  EXPECT_EQ(c.GenDirPath, "C:\\BBS\\GEN\\");
  EXPECT_EQ(c.DoorSysSysopName, "Sam Sysop");
  EXPECT_EQ(c.UserAlias, "Janie");
  EXPECT_EQ(c.EventTime, "02:30");
  EXPECT_EQ(c.ErrorCorrected, 1);
  EXPECT_EQ(c.AnsiNgText, "Y");
  EXPECT_EQ(c.RecordLockingText, "Y");
  EXPECT_EQ(c.RecordLocking, 1);
  EXPECT_EQ(c.DefaultColour, 7);
  EXPECT_EQ(c.TimeCredits, 15);
  EXPECT_EQ(c.LastFileScanDate, "03-10-96");
  EXPECT_EQ(c.LogonTimeText, "18:30");
  EXPECT_EQ(c.LogonMinute, 18 * 60 + 30);
  EXPECT_EQ(c.LastCallTime, "17:15");
  EXPECT_EQ(c.MaxDailyFiles, 50);
  EXPECT_EQ(c.FilesDownloadedToday, 3);
  EXPECT_EQ(c.TotalUploadK, 1024);
  EXPECT_EQ(c.TotalDownloadK, 2048);
  EXPECT_EQ(c.UserComment, "Plays cards");
  EXPECT_EQ(c.DoorsOpened, 9);
  EXPECT_EQ(c.MessagesLeft, 11);
}

struct DoorSysCase {
  const char* Name;
  std::initializer_list<std::pair<int, std::string>> Lines;
  std::function<void(const CallerState&)> Check;
};

TEST(DoorSys, LineConversions) {
  const std::string base = Fixture("DOOR.SYS");
  const DoorSysCase cases[] = {
      {"COM0 is a local login",
       {{1, "COM0:"}},
       [](const CallerState& c) {
         EXPECT_EQ(c.ComPort, 0);
         EXPECT_EQ(c.LocalMode, 1);
         EXPECT_EQ(c.ConnectBaud, "LOCAL");
         EXPECT_EQ(c.DoorSysBaud, "19200");  // written back as read
       }},
      {"local in small letters",
       {{1, "local"}},
       [](const CallerState& c) {
         EXPECT_EQ(c.ComPortText, "COM0:");
         EXPECT_EQ(c.ComPort, 0);
         EXPECT_EQ(c.LocalMode, 1);
         EXPECT_EQ(c.ConnectBaud, "LOCAL");
       }},
      {"port without colon", {{1, "COM4"}}, [](const CallerState& c) { EXPECT_EQ(c.ComPort, 4); }},
      {"port 15 is the last",
       {{1, "COM15:"}},
       [](const CallerState& c) { EXPECT_EQ(c.ComPort, 15); }},
      {"port 16 is no port",
       {{1, "COM16:"}},
       [](const CallerState& c) {
         EXPECT_EQ(c.ComPort, 0);
         EXPECT_EQ(c.ConnectBaud, "LOCAL");
       }},
      {"rip upper-cased turns colour on",
       {{20, "rip"}},
       [](const CallerState& c) {
         EXPECT_EQ(c.GraphicsText, "RIP");
         EXPECT_EQ(c.ColourMode, -1);
       }},
      {"NG turns colour off",
       {{20, "NG"}},
       [](const CallerState& c) { EXPECT_EQ(c.ColourMode, 0); }},
      {"7E is no colour", {{20, "7E"}}, [](const CallerState& c) { EXPECT_EQ(c.ColourMode, 0); }},
      {"small y is not Y",
       {{6, "y"}, {38, "y"}, {40, "y"}},
       [](const CallerState& c) {
         EXPECT_EQ(c.LocalDisplay, 0);
         EXPECT_EQ(c.ErrorCorrected, 0);
         EXPECT_EQ(c.RecordLocking, 0);
       }},
      {"blanks around Y",
       {{6, "  Y  "}},
       [](const CallerState& c) { EXPECT_EQ(c.LocalDisplay, -1); }},
      {"record 1 is the sysop", {{26, "1"}}, [](const CallerState& c) { EXPECT_EQ(c.IsSysop, 1); }},
      {"record 0 is not (the main sequence decides)",
       {{26, "0"}},
       [](const CallerState& c) { EXPECT_EQ(c.IsSysop, 0); }},
      {"slashed date",
       {{17, "01/31/96"}},
       [](const CallerState& c) { EXPECT_EQ(c.LastCallDate, "01-31-96"); }},
      {"twelve-hour logon time",
       {{44, "4:59 pm"}},
       [](const CallerState& c) {
         EXPECT_EQ(c.LogonTimeText, "4:59 pm");
         EXPECT_EQ(c.LogonMinute, 240);
       }},
      {"no logon time takes the clock",
       {{44, ""}},
       [](const CallerState& c) {
         EXPECT_EQ(c.LogonTimeText, "18:40");
         EXPECT_EQ(c.LogonMinute, 18 * 60 + 40);
       }},
      {"node number has no lower limit",
       {{4, "0"}},
       [](const CallerState& c) { EXPECT_EQ(c.NodeNumber, 0); }},
      {"numbers with text after them",
       {{15, "110 (normal)"}, {31, "999999"}},
       [](const CallerState& c) {
         EXPECT_EQ(c.SecurityLevel, 110);
         EXPECT_EQ(c.MaxDailyDownloadK, 999999);  // a long field
       }},
  };
  for (const DoorSysCase& test : cases) {
    SCOPED_TRACE(test.Name);
    test.Check(Read(WithLines(base, test.Lines)));
  }
}

TEST(DoorSys, ShortFileReadsMissingLinesAsEmpty) {
  const CallerState c = Read(FirstLines(Fixture("DOOR.SYS"), 20));
  EXPECT_EQ(c.MinutesLeftAtEntry, 60);
  EXPECT_EQ(c.ColourMode, -1);
  EXPECT_EQ(c.PageLength, 0);
  EXPECT_EQ(c.UserRecord, 0);
  EXPECT_EQ(c.MessagesLeft, 0);
  EXPECT_EQ(c.UserAlias, "");
  EXPECT_EQ(c.LogonTimeText, "18:40");  // line 44 missing: the clock
}

TEST(DoorSys, WrittenLengthFollowsThePathLines) {
  const std::string base = Fixture("DOOR.SYS");
  struct Case {
    std::size_t ReadLines;
    std::initializer_list<std::pair<int, std::string>> Lines;
    std::size_t WrittenLines;
  } const cases[] = {
      {52, {}, 52},
      {31, {}, 32},          // the short form gains an empty line 32
      {52, {{33, ""}}, 32},  // no main path: the long part is left out
      {52, {{34, ""}}, 33},  // main path without the second path
      {52, {{33, ""}, {34, ""}}, 32},
  };
  for (const Case& test : cases) {
    CallerState c = Read(FirstLines(WithLines(base, test.Lines), test.ReadLines));
    EXPECT_EQ(droptest::CrLfLines(FormatDoorSys(c)).size(), test.WrittenLines)
        << "read " << test.ReadLines << " lines";
  }
}

TEST(DoorSys, MinutesTooLargeForTheFieldIsOverflowAtItsLocation) {
  try {
    Read(WithLines(Fixture("DOOR.SYS"), {{19, "40000"}}));
    FAIL() << "no error";
  } catch (const platform::DoorError& error) {
    EXPECT_EQ(error.Number(), platform::kOverflow);
    EXPECT_EQ(error.Location(), kDoorSysFormat.Location);
  }
}

}  // namespace
}  // namespace marlo::bbs
