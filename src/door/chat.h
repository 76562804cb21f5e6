// The sysop's chat with the caller (F10): both type into the same screen, line by line, until
// the sysop presses Escape. The minutes of the chat are given back to the caller.
#pragma once

namespace marlo::door {

void SysopChat();

}  // namespace marlo::door
