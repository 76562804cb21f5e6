// TRIBBS.SYS: TriBBS's 18-line drop file. Its lines are taken as they are; only the few flag and
// name lines below are trimmed.
#include <array>

#include "bbs/drop_formats.h"
#include "bbs/drop_lines.h"
#include "bbs/drop_text.h"

namespace marlo::bbs {

namespace {

using C = CallerState;
using K = DropLineKind;

constexpr std::array<DropLineRule, 18> kTribbsLines = {{
    {1, K::kNumber, &C::UserRecord},
    {2, K::kText, &C::UserName},
    {3, K::kText, &C::Password},
    {4, K::kNumber, &C::SecurityLevel},
    {5, K::kTrimmedText, &C::ExpertMode},
    {6, K::kYesMinus1, &C::AnsiTerminal},
    {7, K::kNumber, &C::MinutesLeftAtEntry, &C::MinutesLeft},
    {8, K::kText, &C::HomePhone},
    {9, K::kText, &C::City},
    {10, K::kText, &C::BirthDate},
    {11, K::kNumber, &C::NodeNumber},
    {12, K::kNumber, &C::ComPort},
    {13, K::kText, &C::ConnectBaud},  // 0 for a local login
    {14, K::kText, &C::PortBaud},     // 0 when the port is not locked
    {15, K::kText, &C::TribbsLine15},
    {16, K::kYesMinus1, &C::ErrorCorrected},
    {17, K::kText, &C::DropBbsName},
    {18, K::kTrimmedText, &C::SysopName},
}};
// The table is checked when compiled, so a bad line order or field type fails the build.
static_assert(ValidLineTable(kTribbsLines, kTribbsSysFormat.MaxLines));

}  // namespace

void ParseTribbsSys(std::string_view content, const platform::ClockTime& now, CallerState& caller) {
  caller.DropFileType = kTribbsSysFormat.Type;
  const std::vector<std::string> lines = SplitDropLines(content, kTribbsSysFormat.MaxLines);
  // false: TRIBBS.SYS lines are taken untrimmed.
  ReadDropLines(kTribbsLines, lines, false, kTribbsSysFormat.Location, caller);

  caller.IsSysop = caller.UserRecord == 1 ? 1 : 0;
  const std::size_t nameBlank = caller.UserName.find(' ');
  // A name without a blank leaves FirstName as it was.
  if (nameBlank != std::string::npos) caller.FirstName = caller.UserName.substr(0, nameBlank);
  if (caller.ConnectBaud == "0") caller.ConnectBaud = "LOCAL";
  if (caller.PortBaud == "0") caller.PortBaud = caller.ConnectBaud;
  const std::size_t sysopBlank = caller.SysopName.find(' ');
  // A sysop name without a blank leaves both parts unchanged. With more than two words, the last
  // name takes everything after the first blank.
  if (sysopBlank != std::string::npos) {
    caller.SysopFirstName = caller.SysopName.substr(0, sysopBlank);
    caller.SysopLastName = caller.SysopName.substr(sysopBlank + 1);
  }
  caller.LocalDisplay = -1;
  SetLogonFromClock(now, caller);
  caller.TimesOn = 1;
  // No line of the table gives a last-call date, so a fixed one is set.
  caller.LastCallDate = "01-01-80";
}

std::string FormatTribbsSys(const CallerState& caller) {
  std::vector<std::string> lines = WriteDropLines(kTribbsLines, kTribbsSysFormat.MaxLines, caller);
  if (caller.ConnectBaud == "LOCAL") lines[12] = std::string("0");
  if (caller.PortBaud == "LOCAL") lines[13] = std::string("0");
  return JoinDropLines(lines);
}

}  // namespace marlo::bbs
