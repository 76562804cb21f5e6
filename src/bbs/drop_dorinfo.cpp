// DORINFOx.DEF: RBBS's 13-line drop file; many BBSes (Synchronet, Sonic) leave out line 13. The
// x in the name is the node number.
#include <array>

#include "bbs/drop_formats.h"
#include "bbs/drop_lines.h"
#include "bbs/drop_text.h"

namespace marlo::bbs {

namespace {

using C = CallerState;
using K = DropLineKind;

constexpr std::array<DropLineRule, 13> kDorinfoLines = {{
    {1, K::kTrimmedText, &C::DropBbsName},
    {2, K::kText, &C::DorSysopFirst},
    {3, K::kText, &C::DorSysopLast},
    {4, K::kText, &C::ComPortText},
    {5, K::kText, &C::DorinfoBaudLine},
    {6, K::kText, &C::RecordLockingText},
    {7, K::kText, &C::FirstName},
    {8, K::kText, &C::LastName},
    {9, K::kText, &C::City},
    {10, K::kText, &C::GraphicsText},
    {11, K::kNumberBlank, &C::SecurityLevel},
    {12, K::kNumberBlank, &C::MinutesLeftAtEntry, &C::MinutesLeft},
    {13, K::kText, &C::DropTrailer},
}};
static_assert(ValidLineTable(kDorinfoLines, kDorinfoDefFormat.MaxLines));

}  // namespace

void ParseDorinfoDef(std::string_view content, const platform::ClockTime& now,
                     CallerState& caller) {
  const int location = kDorinfoDefFormat.Location;
  caller.DropFileType = kDorinfoDefFormat.Type;
  const std::vector<std::string> lines = SplitDropLines(content, kDorinfoDefFormat.MaxLines);
  ReadDropLines(kDorinfoLines, lines, true, location, caller);

  caller.UserName = caller.FirstName + " " + caller.LastName;
  // "38400 BAUD,N,8,1": the speed is the first word.
  const std::size_t blank = caller.DorinfoBaudLine.find(' ');
  if (blank != std::string::npos) caller.ConnectBaud = caller.DorinfoBaudLine.substr(0, blank);
  if (SetPortFromText(caller.ComPortText, location, caller)) {
    caller.IsSysop = 1;  // COM0 is the sysop at the BBS's own keyboard
  } else {
    caller.LocalMode = 0;
  }
  caller.ColourMode = caller.GraphicsText == "0" ? 0 : -1;

  // The node digit of DORINFO1.DEF: the 8th of the path's last 12 characters.
  caller.NodeNumber = NumberToInt16(Mid(Right(caller.DropFilePath, 12), 8, 1), location);
  if (caller.NodeNumber < 1) caller.NodeNumber = 1;
  caller.LocalDisplay = -1;
  caller.PortBaud = caller.ConnectBaud;
  SetLogonFromClock(now, caller);
  caller.TimesOn = 1;
  caller.LastCallDate = "01-01-80";
}

std::string FormatDorinfoDef(const CallerState& caller) {
  const int count = caller.DropTrailer.empty() ? 12 : 13;
  std::vector<std::string> lines = WriteDropLines(kDorinfoLines, count, caller);
  if (caller.LocalMode == 1) lines[3] = std::string("COM0");
  return JoinDropLines(lines);
}

}  // namespace marlo::bbs
