#include "door/keyboard_flush.h"

#include "platform/console.h"

namespace marlo::door {

void FlushKeyboard() { platform::ConsoleFlushKeys(); }

}  // namespace marlo::door
