// SFDOORS.DAT: Spitfire's drop file, 32 lines and an optional 33rd.
#include <array>

#include "bbs/drop_formats.h"
#include "bbs/drop_lines.h"
#include "bbs/drop_text.h"
#include "bbs/drop_time.h"
#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::bbs {

namespace {

using C = CallerState;
using K = DropLineKind;

constexpr std::array<DropLineRule, 33> kSfdoorsLines = {{
    {1, K::kNumber, &C::UserRecord},
    {2, K::kText, &C::UserName},
    {3, K::kText, &C::Password},
    {4, K::kText, &C::FirstName},
    {5, K::kText, &C::ConnectBaud},  // 0 for a local login
    {6, K::kNumber, &C::ComPort},
    {7, K::kNumber, &C::MinutesLeftAtEntry, &C::MinutesLeft},
    {8, K::kNumber, &C::SfdoorsLine8},
    {9, K::kText, &C::SfdoorsLine9},
    {10, K::kText, &C::SfdoorsAnsiText},
    {11, K::kNumber, &C::SecurityLevel},
    {12, K::kNumber, &C::TotalUploads},
    {13, K::kNumber, &C::TotalDownloads},
    {14, K::kNumber, &C::TimeAllowed},
    {15, K::kNumber, &C::SfdoorsLogonSeconds},
    // Seconds the caller gained since logon. Kept and written back exactly as read: the door
    // does not change it, and any scaling would hand the BBS a different value.
    {16, K::kNumber, &C::SfdoorsLine16},
    {17, K::kText, &C::SfdoorsLine17},
    {18, K::kText, &C::SfdoorsLine18},
    {19, K::kText, &C::SfdoorsLine19},
    {20, K::kText, &C::SfdoorsLine20},
    {21, K::kTrueOne, &C::ErrorCorrected},
    {22, K::kText, &C::SfdoorsLine22},
    {23, K::kText, &C::SfdoorsLine23},
    {24, K::kNumber, &C::NodeNumber},
    {25, K::kNumber, &C::SfdoorsLine25},
    {26, K::kNumber, &C::FilesDownloadedToday},
    {27, K::kNumber, &C::MaxDailyDownloadK},
    {28, K::kNumber, &C::DailyDownloadK},
    {29, K::kNumber, &C::TotalUploadK},
    {30, K::kNumber, &C::TotalDownloadK},
    {31, K::kText, &C::HomePhone},
    {32, K::kText, &C::City},
    {33, K::kTextIfPresent, &C::DropTrailer},
}};
static_assert(ValidLineTable(kSfdoorsLines, kSfdoorsDatFormat.MaxLines));

}  // namespace

void ParseSfdoorsDat(std::string_view content, const platform::ClockTime& now,
                     CallerState& caller) {
  caller.DropFileType = kSfdoorsDatFormat.Type;
  caller.LocalDisplay = -1;
  caller.LastCallDate = DateMmDdYy(now);
  SetLogonFromClock(now, caller);
  caller.TimesOn = 1;
  const std::vector<std::string> lines = SplitDropLines(content, kSfdoorsDatFormat.MaxLines);
  ReadDropLines(kSfdoorsLines, lines, true, kSfdoorsDatFormat.Location, caller);

  if (platform::LeadingNumber(caller.ConnectBaud) == 0) caller.ConnectBaud = "LOCAL";
  if (platform::UpperCase(caller.SfdoorsAnsiText) == "TRUE") {
    caller.AnsiTerminal = -1;
    caller.ColourMode = -1;
  }
  // Only the text follows the logon second; LogonMinute keeps the clock's value.
  caller.LogonTimeText = SecondsToHoursMinutes(caller.SfdoorsLogonSeconds);
}

std::string FormatSfdoorsDat(const CallerState& caller) {
  const int count = caller.DropTrailer.empty() ? 32 : 33;
  std::vector<std::string> lines = WriteDropLines(kSfdoorsLines, count, caller);
  if (caller.ConnectBaud == "LOCAL") lines[4] = std::string("0");
  return JoinDropLines(lines);
}

}  // namespace marlo::bbs
