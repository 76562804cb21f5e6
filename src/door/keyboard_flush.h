// Emptying the sysop's keyboard buffer.
#pragma once

namespace marlo::door {

// Discards every local key already typed, without waiting.
void FlushKeyboard();

}  // namespace marlo::door
