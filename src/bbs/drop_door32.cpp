// DOOR32.SYS: the 11-line drop file of the DOOR32 revision 1 text (2001), which every BBS package
// of today writes for native doors. What real writers put in it differs from the text:
//  - line 1 (comm type) and line 2 (handle) are kept as written; the caller's line is chosen from
//    them later (caller_line_choice.h), since Synchronet's stdio mode writes 0/-1, ENiGMA 2/-1,
//    Mystic on Linux 2/0 and Renegade an empty handle;
//  - WWIV 5 writes the minutes line in seconds and ENiGMA a fixed 546, so numbers are kept to
//    their field's range instead of ending the visit;
//  - Talisman 0.37 writes node 0, taken as node 1.
// There is no COM port and no "LOCAL" speed: a local visit is asked for on the command line.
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

constexpr std::array<DropLineRule, 11> kDoor32SysLines = {{
    {1, K::kText, &C::Door32CommType},
    {2, K::kText, &C::Door32Handle},
    {3, K::kText, &C::ConnectBaud},
    {4, K::kText, &C::DropBbsName},
    {5, K::kNumberKept, &C::UserRecord},
    {6, K::kText, &C::UserName},
    {7, K::kText, &C::UserAlias},
    {8, K::kNumberKept, &C::SecurityLevel},
    {9, K::kNumberKept, &C::MinutesLeftAtEntry, &C::MinutesLeft},
    {10, K::kText, &C::GraphicsText},
    {11, K::kNumberKept, &C::NodeNumber},
}};
static_assert(ValidLineTable(kDoor32SysLines, kDoor32SysFormat.MaxLines));

// Line 10: 0 plain text, 1 ANSI, 2 Avatar, 3 RIP, 4 Max Graphics (2 to 4 fall back to ANSI).
bool EmulationHasAnsi(std::string_view emulation) {
  return emulation == "1" || emulation == "2" || emulation == "3" || emulation == "4";
}

}  // namespace

void ParseDoor32Sys(std::string_view content, const platform::ClockTime& now, CallerState& caller) {
  caller.DropFileType = kDoor32SysFormat.Type;
  const std::vector<std::string> lines = SplitDropLines(content, kDoor32SysFormat.MaxLines);
  ReadDropLines(kDoor32SysLines, lines, true, kDoor32SysFormat.Location, caller);

  caller.MinutesLeft = caller.MinutesLeftAtEntry;
  caller.PortBaud = caller.ConnectBaud;
  caller.ComPort = 0;
  if (caller.NodeNumber < 1) caller.NodeNumber = 1;
  caller.ColourMode = EmulationHasAnsi(caller.GraphicsText) ? -1 : 0;
  caller.IsSysop = caller.UserRecord == 1 ? 1 : 0;
  caller.LocalDisplay = -1;
  caller.TimesOn = 1;
  caller.LastCallDate = DateMmDdYy(now);
  SetLogonFromClock(now, caller);
}

}  // namespace marlo::bbs
