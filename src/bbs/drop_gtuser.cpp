// GTUSER.BBS: GT Power's one-line drop file. Its fields are separated by blanks; the first
// character encodes the security level and the last five characters are the logon time.
// The door reads it and never writes it back.
#include <algorithm>
#include <array>

#include "bbs/drop_formats.h"
#include "bbs/drop_lines.h"
#include "bbs/drop_text.h"
#include "bbs/drop_time.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace {

// Position (from 1) of the first blank at or after `start`, 0 when there is none.
std::size_t BlankFrom(std::string_view line, std::size_t start) {
  if (start < 1 || start > line.size()) return 0;
  std::size_t at = line.find(' ', start - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

// The trimmed text from blank `from` up to blank `to`. A line with too few blanks leaves the
// later fields empty rather than failing.
std::string_view FieldBetween(std::string_view line, std::size_t from, std::size_t to) {
  if (from < 1 || to < from) return {};
  return platform::Trim(Mid(line, from, to - from));
}

std::int32_t SecurityOfCode(char code) {
  if (code >= '0' && code <= '9') return 62 - (code - '0');
  if (code >= 'A' && code <= 'Z') return 117 - code;
  if (code >= 'a' && code <= 'z') return 123 - code;
  return 63;
}

}  // namespace

void ParseGtuserBbs(std::string_view content, const platform::ClockTime& now, CallerState& caller) {
  const int location = kGtuserBbsFormat.Location;
  caller.DropFileType = kGtuserBbsFormat.Type;
  const std::vector<std::string> lines = SplitDropLines(content, kGtuserBbsFormat.MaxLines);
  const std::string_view line = platform::Trim(DropLine(lines, 1));

  caller.SecurityLevel = SecurityOfCode(line.empty() ? '\0' : line.front());

  // s[1] to s[9]: the blanks that separate the fields. Once one is missing the later ones are
  // too, so a short line leaves its later fields empty instead of searching from the start again.
  std::array<std::size_t, 10> s{};
  for (std::size_t i = 1; i <= 9; ++i) {
    if (i > 1 && s[i - 1] == 0) break;
    s[i] = BlankFrom(line, i == 7 ? s[6] + 2 : s[i - 1] + 1);  // the date may start with a blank
  }
  caller.FirstName = FieldBetween(line, s[1], s[2]);
  caller.LastName = FieldBetween(line, s[2], s[3]);
  if (caller.LastName == ";") caller.LastName = " ";
  caller.UserName = caller.FirstName + " " + caller.LastName;
  if (line.find(" SY ") != std::string_view::npos) caller.IsSysop = 1;

  // "19200,2400": the port speed, then the connect speed.
  const std::string_view speed = FieldBetween(line, s[4], s[5]);
  const std::size_t comma = speed.find(',');
  if (comma != std::string_view::npos) {
    caller.PortBaud = platform::TrimLeft(speed.substr(0, comma));
    caller.ConnectBaud = platform::TrimRight(speed.substr(comma + 1));
  } else {
    caller.ConnectBaud = speed;
  }
  if (speed.find("LOCAL") != std::string_view::npos) {
    caller.ConnectBaud = "LOCAL";
    caller.LocalMode = 1;
  }
  if (FieldBetween(line, s[5], s[6]) == "ANSI") caller.ColourMode = -1;
  caller.LastCallDate = FieldBetween(line, s[6], s[7]);

  caller.LogonTimeText = Right(line, 5);
  caller.LogonMinute = MinutesOfTimeText(caller.LogonTimeText);
  const std::int64_t allowed = std::min(NumberToInt16(FieldBetween(line, s[7], s[8]), location),
                                        NumberToInt16(FieldBetween(line, s[8], s[9]), location));
  // Minutes since logon, counting a logon before midnight as the day before: a deliberate mend
  // (README, differences), since the plain difference is negative after midnight.
  std::int64_t sinceLogon = MinuteOfDay(now) - caller.LogonMinute;
  if (sinceLogon < 0) sinceLogon += 1440;
  caller.MinutesLeftAtEntry = CheckedInt16(allowed - sinceLogon, location);
  caller.LocalDisplay = -1;
}

}  // namespace marlo::bbs
