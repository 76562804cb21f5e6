// The local keyboard half of the console: bytes from the sysop's terminal, decoded into PC keys.
#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/key_decoder.h"

namespace marlo::platform {
namespace {

// More undecoded bytes than this are not read until keys have been taken.
constexpr std::size_t kMaxPendingKeys = 256;

void AddPending(ConsoleState& c, std::string_view bytes) {
  if (bytes.empty()) return;
  if (c.PendingKeys.empty()) c.PendingSinceMs = ClockMonotonicMs();
  c.PendingKeys.append(bytes);
}

// Takes what the terminal has without waiting. A terminal that hung up is no keyboard any more
// (a descriptor at end of file would wake every poll() at once).
void ReadAvailable(ConsoleState& c) {
  while (c.HasKeyboard && c.PendingKeys.size() < kMaxPendingKeys) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&p, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char buffer[kMaxPendingKeys];
    const ssize_t n = read(STDIN_FILENO, buffer, kMaxPendingKeys - c.PendingKeys.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) {
      c.HasKeyboard = false;
      return;
    }
    AddPending(c, std::string_view(buffer, static_cast<std::size_t>(n)));
  }
}

int ElapsedMs(const ConsoleState& c) {
  const std::int64_t elapsed = ClockMonotonicMs() - c.PendingSinceMs;
  return static_cast<int>(std::clamp<std::int64_t>(elapsed, 0, 1000000));
}

}  // namespace

int ConsoleKeyboardFd() {
  const ConsoleState& c = Console();
  return c.HasKeyboard && !c.Suspended ? STDIN_FILENO : -1;
}

std::string ConsoleReadKey() {
  ConsoleState& c = Console();
  FollowResize();
  if (!c.Suspended) ReadAvailable(c);
  while (!c.PendingKeys.empty()) {
    const KeyDecode d = DecodeKey(c.PendingKeys, ElapsedMs(c));
    if (d.Match == KeyMatch::Partial) return {};
    c.PendingKeys.erase(0, d.Length);
    // What is left came in with what was taken; its wait for the rest starts now.
    c.PendingSinceMs = ClockMonotonicMs();
    if (d.Match == KeyMatch::Complete) return d.Key;
  }
  return {};
}

void ConsoleFlushKeys() {
  ConsoleState& c = Console();
  if (!c.Suspended) ReadAvailable(c);
  c.PendingKeys.clear();
}

int ConsoleKeyPendingMs() {
  ConsoleState& c = Console();
  if (c.PendingKeys.empty()) return -1;
  const int elapsed = ElapsedMs(c);
  if (DecodeKey(c.PendingKeys, elapsed).Match != KeyMatch::Partial) return 0;
  return std::max(1, kEscapeTimeMs - elapsed);
}

void ConsoleFeedKeyboard(std::string_view bytes) { AddPending(Console(), bytes); }

}  // namespace marlo::platform
