// CALLINFO.BBS: Wildcat!'s drop file before version 3, 36 lines. Line 2 holds a speed code rather
// than the speed.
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

constexpr std::array<DropLineRule, 36> kCallinfoLines = {{
    {1, K::kText, &C::UserName},
    {2, K::kText, &C::ConnectBaud},  // speed code, decoded below
    {3, K::kText, &C::City},
    {4, K::kNumber, &C::SecurityLevel},
    {5, K::kNumber, &C::MinutesLeftAtEntry, &C::MinutesLeft},
    {6, K::kText, &C::GraphicsText},
    {7, K::kText, &C::Password},
    {8, K::kNumber, &C::UserRecord},
    {9, K::kNumber, &C::MinutesUsed},
    {10, K::kText, &C::CallinfoLine10},
    {11, K::kText, &C::LogonTimeLine},
    {12, K::kText, &C::Conferences},
    {13, K::kNumber, &C::FilesDownloadedToday},
    {14, K::kNumber, &C::MaxDailyDownloadK},
    {15, K::kNumber, &C::DailyDownloadK},
    {16, K::kNumber, &C::CallinfoLine16},
    {17, K::kText, &C::HomePhone},
    {18, K::kText, &C::CallinfoLastCall},
    {19, K::kText, &C::ExpertMode},
    {20, K::kText, &C::DefaultProtocol},
    {21, K::kText, &C::LastFileScanDate},
    {22, K::kNumber, &C::TimesOn},
    {23, K::kNumber, &C::PageLength},
    {24, K::kText, &C::CallinfoLine24},
    {25, K::kNumber, &C::TotalUploads},
    {26, K::kNumber, &C::TotalDownloads},
    {27, K::kText, &C::CallinfoLine27},
    {28, K::kText, &C::CallinfoLine28},
    {29, K::kText, &C::ComPortText},
    {30, K::kText, &C::BirthDate},
    {31, K::kTextIfPresent, &C::PortBaud},
    {32, K::kTextIfPresent, &C::CallinfoLine32},
    {33, K::kTextIfPresent, &C::ErrorCorrectionText},
    {34, K::kTextIfPresent, &C::CallinfoLine34},
    {35, K::kNumber, &C::NodeNumber},
    {36, K::kTextIfPresent, &C::CallinfoLine36},
}};
static_assert(ValidLineTable(kCallinfoLines, kCallinfoBbsFormat.MaxLines));

struct SpeedCode {
  std::string_view Code;
  std::string_view Speed;
};
constexpr std::array<SpeedCode, 6> kSpeedCodes = {{
    {"0", "2400"},
    {"1", "300"},
    {"2", "1200"},
    {"3", "9600"},
    {"4", "19200"},
    {"5", "LOCAL"},
}};

}  // namespace

void ParseCallinfoBbs(std::string_view content, CallerState& caller) {
  const int location = kCallinfoBbsFormat.Location;
  caller.DropFileType = kCallinfoBbsFormat.Type;
  const std::vector<std::string> lines = SplitDropLines(content, kCallinfoBbsFormat.MaxLines);
  ReadDropLines(kCallinfoLines, lines, true, location, caller);

  for (const SpeedCode& code : kSpeedCodes) {
    if (caller.ConnectBaud == code.Code) {
      caller.ConnectBaud = code.Speed;
      if (code.Speed == "LOCAL") caller.LocalMode = 1;
      break;
    }
  }
  caller.ColourMode = caller.GraphicsText == "COLOR" ? -1 : 0;
  caller.IsSysop = caller.UserRecord == 1 ? 1 : 0;
  SetLogonFromLine(caller.LogonTimeLine, caller);
  caller.LastCallDate = DashedDate(caller.CallinfoLastCall);
  if (platform::UpperCase(caller.CallinfoLine28) == "LOCAL") {
    caller.ConnectBaud = "LOCAL";
    caller.LocalMode = 1;
  }
  SetPortFromText(caller.ComPortText, location, caller);
  if (caller.ErrorCorrectionText.find("MNP") != std::string::npos) caller.ErrorCorrected = -1;
  if (caller.NodeNumber < 1) caller.NodeNumber = 1;  // an empty line 35 means node 1 too
  caller.LocalDisplay = -1;
}

std::string FormatCallinfoBbs(const CallerState& caller) {
  std::vector<std::string> lines =
      WriteDropLines(kCallinfoLines, kCallinfoBbsFormat.MaxLines, caller);
  for (const SpeedCode& code : kSpeedCodes) {
    if (caller.ConnectBaud == code.Speed) {
      lines[1] = code.Code;
      break;
    }
  }
  return JoinDropLines(lines);
}

}  // namespace marlo::bbs
