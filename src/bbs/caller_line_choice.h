// Which line carries the caller, in this order:
//   1. the line the sysop named in MARLO_LINE: the sysop's word holds, also over a drop file's
//      port 0;
//   2. a DOOR32.SYS drop file's comm type and handle: type 2 with a handle above 0 is that
//      inherited telnet socket, on which the BBS has negotiated already (LineSetting::Negotiated),
//      type 1 with a handle above 0 that inherited descriptor, anything
//      else the door's standard input and output (Synchronet's stdio mode writes 0 and -1,
//      ENiGMA 2 and -1, Mystic on Linux 2 and 0, Renegade an empty handle);
//   3. the drop file's COM port: the serial device /dev/ttyS<n-1>, and no line at all for a
//      local login (a speed of "LOCAL").
// A local visit asked for on the command line has no line and never comes here.
#pragma once

#include <optional>

#include "bbs/caller_state.h"
#include "platform/line_setting.h"

namespace marlo::bbs {

struct CallerLineChoice {
  bool Local = false;                         // a local login: no line
  std::optional<platform::LineSetting> Line;  // empty when Local, or for a port below 1
  friend bool operator==(const CallerLineChoice&, const CallerLineChoice&) = default;
};

// The line the sysop named in MARLO_LINE (value: the variable's value, null when unset); empty
// when it is unset or empty. A value that names no line (platform/line_setting.h) raises 64 with
// the variable and its value.
std::optional<platform::LineSetting> LineNamedBySysop(const char* value);

// named: the line MARLO_LINE names (empty when it is unset). Pure.
CallerLineChoice ChooseCallerLine(const std::optional<platform::LineSetting>& named,
                                  const CallerState& caller);

// The line a DOOR32.SYS comm type and handle name (both as written in the file).
platform::LineSetting Door32Line(std::string_view commType, std::string_view handle);

}  // namespace marlo::bbs
