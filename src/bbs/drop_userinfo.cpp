// USERINFO.DAT: Wildcat! 3 writes it beside a DOOR.SYS that lacks some of its data; it is read
// after that DOOR.SYS and overrides part of it. Only USERINFO.DAT is written back.
#include <array>

#include "bbs/drop_formats.h"
#include "bbs/drop_lines.h"
#include "bbs/drop_text.h"

namespace marlo::bbs {

namespace {

using C = CallerState;
using K = DropLineKind;

constexpr std::array<DropLineRule, 19> kUserinfoLines = {{
    {1, K::kText, &C::UserName},
    {2, K::kText, &C::ConnectBaud},
    {3, K::kText, &C::CallinfoLine27},
    {4, K::kText, &C::AnsiNgText},
    {5, K::kYesOne, &C::ErrorCorrected},
    {6, K::kText, &C::LogonTimeLine},
    {7, K::kText, &C::CallinfoLine10},
    {8, K::kNumber, &C::MinutesLeftAtEntry, &C::MinutesLeft},
    {9, K::kText, &C::UserInfoLine9},
    {10, K::kNumber, &C::LastConference},
    {11, K::kNumber, &C::UserInfoLine11},
    {12, K::kText, &C::UserInfoLine12},
    {13, K::kNumber, &C::UserInfoLine13},
    {14, K::kText, &C::CallinfoLine36},
    {15, K::kText, &C::UserAlias},
    {16, K::kText, &C::UserInfoLine16},  // "Y" when the caller hung up in the door
    {17, K::kNumber, &C::UserInfoLine17},
    {18, K::kNumber, &C::UserInfoLine18},
    {19, K::kTrimmedText, &C::LastFileScanDate},
}};
static_assert(ValidLineTable(kUserinfoLines, kUserinfoDatFormat.MaxLines));

}  // namespace

void ParseUserinfoDat(std::string_view content, CallerState& caller) {
  caller.DropFileType = kUserinfoDatFormat.Type;
  const std::vector<std::string> lines = SplitDropLines(content, kUserinfoDatFormat.MaxLines);
  ReadDropLines(kUserinfoLines, lines, true, kUserinfoDatFormat.Location, caller);
  SetLogonFromLine(caller.LogonTimeLine, caller);
}

std::string FormatUserinfoDat(const CallerState& caller) {
  std::vector<std::string> lines =
      WriteDropLines(kUserinfoLines, kUserinfoDatFormat.MaxLines, caller);
  if (caller.HangUp == 1) lines[15] = std::string("Y");
  return JoinDropLines(lines);
}

}  // namespace marlo::bbs
