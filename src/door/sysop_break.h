// What the sysop's chat and shell do around themselves: the caller's screen and the place in
// the interrupted answer are kept, and given back after a "Press ENTER" once the sysop is done.
#pragma once

#include <cstdint>
#include <string>

#include "door/screen_save.h"

namespace marlo::door {

struct SysopBreak {
  ScreenBuffer Screen;
  std::int16_t CursorRow = 1;
  std::int16_t CursorCol = 1;
  std::string LastInput;
};

// Saves the local screen, the output position and LastInput.
SysopBreak BeginSysopBreak();

// PressEnter, then the saved screen is redrawn on both sides and the output position and
// LastInput are put back; both cursors go to that position, so the interrupted GetKey goes on.
void EndSysopBreak(const SysopBreak& saved);

}  // namespace marlo::door
