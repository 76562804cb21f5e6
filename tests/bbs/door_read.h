// Reading the caller's line as the door's input wait does, for tests of the line.
#pragma once

#include <poll.h>

#include <chrono>
#include <string>

#include "bbs/com.h"

namespace marlo::test {

// Up to `count` bytes from the open line, within `timeoutMs`: ask for buffered bytes, then sleep
// in poll() on the line and the wake-up descriptor.
inline std::string DoorRead(std::size_t count, int timeoutMs = 2000) {
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    if (bbs::ComCharReady()) {
      got += static_cast<char>(bbs::ComReadChar());
      continue;
    }
    pollfd fds[2] = {{bbs::ComInputFd(), POLLIN, 0}, {bbs::ComWakeFd(), POLLIN, 0}};
    poll(fds, 2, 50);
  }
  return got;
}

}  // namespace marlo::test
