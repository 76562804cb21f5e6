// The console's one process-wide state, shared by its drawing and keyboard halves.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ansi_parser.h"
#include "platform/screen_model.h"
#include "platform/terminal_render.h"

namespace marlo::platform {

struct ConsoleState {
  ScreenModel Model;
  AnsiParser Parser;
  bool Started = false;
  bool Drawn = false;      // drawing on the sysop's terminal
  bool Suspended = false;  // the terminal is lent to a shell
  bool TooSmall = false;   // the terminal shows TooSmallNotice in place of the screen
  DrawnScreen Shown;
  std::string Output;  // drawing buffer, reused
  // Keyboard
  bool HasKeyboard = false;
  std::string PendingKeys;  // terminal bytes not yet decoded
  std::int64_t PendingSinceMs = 0;
};

ConsoleState& Console();

// Takes the terminal afresh at its size when it has been resized (SIGWINCH) since the last look.
void FollowResize();

}  // namespace marlo::platform
