// The caller that tests and fuzz targets start from: JANE CALLER on node 1 of "Test BBS", whose
// terminal the door asks about (ANSI, colour and the local display undecided).
#pragma once

#include "bbs/caller_state.h"

namespace marlo::test {

inline void SetTestCaller(bbs::CallerState& c) {
  c.CrLf = "\r\n";
  c.Esc = "\x1B";
  c.Space = " ";
  c.LocalDisplay = -1;
  c.AnsiTerminal = -1;
  c.ColourMode = -1;
  c.NodeNumber = 1;
  c.UserName = "JANE CALLER";
  c.BbsName = "Test BBS";
}

}  // namespace marlo::test
