// The far end of a line for tests: the caller's side of a pseudo-terminal or of a socket pair,
// and bounded helpers that read and write it.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace marlo::test {

// Either a pseudo-terminal (the door opens the slave by its path; the test holds the master) or
// a socket pair (the door gets one end as fd:N or telnet:N; the test holds the other).
class LinePeer {
 public:
  static LinePeer Pty() {
    LinePeer p;
    p.far_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (p.far_ < 0 || grantpt(p.far_) != 0 || unlockpt(p.far_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    p.setting_ = ptsname(p.far_);
    return p;
  }
  static LinePeer Socket(const std::string& scheme = "fd:") {
    LinePeer p;
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
      throw std::runtime_error("no socket pair");
    p.near_ = sv[0];
    p.far_ = sv[1];
    p.setting_ = scheme + std::to_string(sv[0]);
    return p;
  }
  static LinePeer Make(const std::string& kind) { return kind == "pty" ? Pty() : Socket(); }

  LinePeer(LinePeer&& o) noexcept : far_(o.far_), near_(o.near_), setting_(std::move(o.setting_)) {
    o.far_ = o.near_ = -1;
  }
  LinePeer& operator=(LinePeer&&) = delete;
  ~LinePeer() {
    if (far_ >= 0) close(far_);
    if (near_ >= 0) close(near_);
  }

  // MARLO_LINE for the door's side.
  const std::string& Setting() const { return setting_; }
  int Far() const { return far_; }
  int Near() const { return near_; }
  // The caller hangs up: the far end is closed.
  void HangUp() {
    close(far_);
    far_ = -1;
  }

  void Write(const std::string& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(far_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw std::runtime_error("peer write failed");
      done += static_cast<std::size_t>(n);
    }
  }
  // Reads until `count` bytes have come or `timeoutMs` has passed without them.
  std::string Read(std::size_t count, int timeoutMs = 2000) const {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd fd{far_, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const std::size_t want = std::min(sizeof buffer, count - got.size());
      const ssize_t n = read(far_, buffer, want);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  // Whatever arrives within `waitMs`.
  std::string ReadFor(int waitMs) const { return Read(1 << 20, waitMs); }

 private:
  LinePeer() = default;
  int far_ = -1;
  int near_ = -1;
  std::string setting_;
};

inline std::string AllByteValues() {
  std::string bytes(256, '\0');
  for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i);
  return bytes;
}

}  // namespace marlo::test
