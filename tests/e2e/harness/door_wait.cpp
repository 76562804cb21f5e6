#include "e2e/harness/door_wait.h"

#include <algorithm>
#include <regex>
#include <string>

namespace marlo::e2e {

bool EndsAwaitingKey(std::string_view callerBytes) {
  static const std::regex kAwaitingKey("\x1B\\[\\d+;\\d+f(\x1B\\[[0-9;]*m)?\x1B\\[0m$");
  const std::string tail(
      callerBytes.substr(callerBytes.size() - std::min<std::size_t>(callerBytes.size(), 32)));
  return std::regex_search(tail, kAwaitingKey);
}

void ReadUntilQuiet(DoorProcess& door, std::chrono::milliseconds quiet) {
  for (int round = 0; round < 50; ++round) {
    const std::size_t seen = door.CallerBytes().size();
    door.WaitUntil([] { return false; }, quiet);
    if (door.CallerBytes().size() == seen) return;
  }
}

void SettleDoor(DoorProcess& door, std::chrono::milliseconds quiet, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    ReadUntilQuiet(door, quiet);
    if (!door.Running() || EndsAwaitingKey(door.CallerBytes())) return;
  }
}

bool WaitForQuestion(DoorProcess& door, const EmulatedScreen& screen, std::string_view cp437Text) {
  if (!door.WaitUntil([&] { return screen.Contains(cp437Text); })) return false;
  if (door.CallerBytes().find('\x1B') == std::string::npos) {
    ReadUntilQuiet(door, std::chrono::milliseconds(300));
    return door.Running();
  }
  // Should anything follow the mark while the door waits, output that stays quiet for 2 seconds
  // after the question stands for it, as it does where nothing marks the wait.
  SettleDoor(door, std::chrono::milliseconds(100), 20);
  return door.Running();
}

}  // namespace marlo::e2e
