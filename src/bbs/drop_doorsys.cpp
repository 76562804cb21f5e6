// DOOR.SYS: the 52-line GAP layout, of which older BBSes write only the first 31 lines.
#include <array>

#include "bbs/drop_formats.h"
#include "bbs/drop_lines.h"
#include "bbs/drop_text.h"
#include "bbs/drop_time.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace {

using C = CallerState;
using K = DropLineKind;

constexpr std::array<DropLineRule, 52> kDoorSysLines = {{
    {1, K::kText, &C::ComPortText},
    {2, K::kText, &C::DoorSysBaud},
    {3, K::kNumber, &C::DoorSysLine3},
    {4, K::kNumber, &C::NodeNumber},
    {5, K::kText, &C::PortBaud},
    {6, K::kYesMinus1, &C::LocalDisplay},
    {7, K::kYesMinus1, &C::PrinterOn},
    {8, K::kYesMinus1, &C::PageBell},
    {9, K::kYesMinus1, &C::CallerAlarm},
    {10, K::kText, &C::UserName},
    {11, K::kText, &C::City},
    {12, K::kText, &C::HomePhone},
    {13, K::kText, &C::DataPhone},
    {14, K::kText, &C::Password},
    {15, K::kNumber, &C::SecurityLevel},
    {16, K::kNumber, &C::TimesOn},
    {17, K::kText, &C::LastCallDate},
    {18, K::kText, &C::SecondsLeftText},
    {19, K::kNumber, &C::MinutesLeftAtEntry, &C::MinutesLeft},
    {20, K::kUpperText, &C::GraphicsText},
    {21, K::kNumber, &C::PageLength},
    {22, K::kText, &C::ExpertMode},
    {23, K::kText, &C::Conferences},
    {24, K::kTrimmedText, &C::ConferenceExitedFrom},
    {25, K::kText, &C::ExpirationDate},
    {26, K::kNumber, &C::UserRecord},
    {27, K::kText, &C::DefaultProtocol},
    {28, K::kNumber, &C::TotalUploads},
    {29, K::kNumber, &C::TotalDownloads},
    {30, K::kNumber, &C::DailyDownloadK},
    {31, K::kNumber, &C::MaxDailyDownloadK},
    {32, K::kText, &C::BirthDate},
    {33, K::kText, &C::MainDirPath},
    {34, K::kText, &C::GenDirPath},
    {35, K::kText, &C::DoorSysSysopName},
    {36, K::kText, &C::UserAlias},
    {37, K::kText, &C::EventTime},
    {38, K::kYesOne, &C::ErrorCorrected},
    {39, K::kText, &C::AnsiNgText},
    {40, K::kText, &C::RecordLockingText},
    {41, K::kNumber, &C::DefaultColour},
    {42, K::kNumber, &C::TimeCredits},
    {43, K::kText, &C::LastFileScanDate},
    {44, K::kText, &C::LogonTimeText},
    {45, K::kText, &C::LastCallTime},
    {46, K::kNumber, &C::MaxDailyFiles},
    {47, K::kNumber, &C::FilesDownloadedToday},
    {48, K::kNumber, &C::TotalUploadK},
    {49, K::kNumber, &C::TotalDownloadK},
    {50, K::kText, &C::UserComment},
    {51, K::kNumber, &C::DoorsOpened},
    {52, K::kNumber, &C::MessagesLeft},
}};
static_assert(ValidLineTable(kDoorSysLines, kDoorSysFormat.MaxLines));

}  // namespace

void ParseDoorSys(std::string_view content, const platform::ClockTime& now, CallerState& caller) {
  const int location = kDoorSysFormat.Location;
  caller.DropFileType = kDoorSysFormat.Type;
  const std::vector<std::string> lines = SplitDropLines(content, kDoorSysFormat.MaxLines);
  ReadDropLines(kDoorSysLines, lines, true, location, caller);

  if (platform::UpperCase(caller.ComPortText) == "LOCAL") caller.ComPortText = "COM0:";
  caller.ConnectBaud = caller.DoorSysBaud;
  SetPortFromText(caller.ComPortText, location, caller);
  caller.LastCallDate = DoorSysDate(caller.LastCallDate);
  caller.ColourMode = caller.GraphicsText == "GR" || caller.GraphicsText == "RIP" ? -1 : 0;
  caller.IsSysop = caller.UserRecord == 1 ? 1 : 0;
  caller.RecordLocking = caller.RecordLockingText == "Y" ? 1 : 0;
  if (caller.LogonTimeText.empty()) {
    SetLogonFromClock(now, caller);
  } else {
    caller.LogonMinute = MinutesOfTimeText(caller.LogonTimeText);
  }
}

std::string FormatDoorSys(const CallerState& caller) {
  // The short form stops after line 32; the paths on lines 33 and 34 mark the long one.
  int count = 32;
  if (!caller.MainDirPath.empty()) count = caller.GenDirPath.empty() ? 33 : 52;
  return JoinDropLines(WriteDropLines(kDoorSysLines, count, caller));
}

}  // namespace marlo::bbs
