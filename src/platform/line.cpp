#include "platform/line.h"

#include <cerrno>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/signals.h"

namespace marlo::platform {
namespace {

// At most this much is taken from the descriptor ahead of the door; the rest waits in the kernel.
constexpr std::size_t kReceiveLimit = 64 * 1024;
// Telnet answers are dropped beyond this, so a client that negotiates without ever reading
// cannot make the door hoard memory.
constexpr std::size_t kAnswerLimit = 4096;
// DiscardInput drains at most this many buffers full, so a flood cannot keep it busy.
constexpr int kDiscardRounds = 16;

// How long the door waits for a BBS that listens for its door to take the connection.
constexpr int kConnectTimeoutMs = 10000;

// Waits in poll() for a non-blocking connect; 0 when it succeeded, else the errno. A hang-up
// signal ends the wait (EINTR).
int FinishConnect(int fd) {
  pollfd p[2] = {{fd, POLLOUT, 0}, {HangupWakeFd(), POLLIN, 0}};
  int ready;
  do {
    ready = poll(p, p[1].fd >= 0 ? 2 : 1, kConnectTimeoutMs);
  } while (ready < 0 && errno == EINTR && !HangupSignalled());
  if (HangupSignalled()) return EINTR;
  if (ready == 0) return ETIMEDOUT;
  if (ready < 0) return errno;
  int error = 0;
  socklen_t size = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
  return error;
}

// Connects to host:port (every address the name gives, in turn); the connected socket, or raises.
int ConnectTo(const LineSetting& setting) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(setting.Port);
  if (getaddrinfo(setting.Path.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr)
    RaiseError(kDeviceUnavailable, "line " + DescribeLineSetting(setting) + ": unknown host");
  int error = ECONNREFUSED;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const int fd =
        socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      error = errno;
      continue;
    }
    error = connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
    if (error == EINPROGRESS) error = FinishConnect(fd);
    if (error == 0) {
      freeaddrinfo(found);
      return fd;
    }
    close(fd);
  }
  freeaddrinfo(found);
  RaiseSystemError(error, "line " + DescribeLineSetting(setting));
}

}  // namespace

Line::Line(const LineSetting& setting, const LineOptions& options, TelnetFilter* telnet) {
  try {
    switch (setting.Kind) {
      case LineKind::Device: {
        const int fd = open(setting.Path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) RaiseSystemError(errno, "line " + setting.Path);
        ownedFd_ = in_ = out_ = fd;
        break;
      }
      case LineKind::Stdio:
        in_ = STDIN_FILENO;
        out_ = STDOUT_FILENO;
        break;
      case LineKind::Descriptor:
      case LineKind::Telnet:
        in_ = out_ = setting.Fd;
        break;
      case LineKind::Connect:
        ownedFd_ = in_ = out_ = ConnectTo(setting);
        break;
    }
    if (setting.Kind == LineKind::Telnet) {
      telnet_ = telnet;
      negotiated_ = setting.Negotiated;
    }
    Save(in_);
    if (out_ != in_) Save(out_);
    modemLines_ = saved_.front().Terminal && ReadModemLines(in_).has_value();
    for (const SavedDescriptor& s : saved_) {
      if (fcntl(s.Fd, F_SETFL, s.Flags | O_NONBLOCK) != 0)
        RaiseSystemError(errno, "line " + DescribeLineSetting(setting));
      if (!s.Terminal) continue;
      const termios door = DoorTerminalSettings(s.Settings, options, modemLines_ && s.Fd == in_);
      if (tcsetattr(s.Fd, TCSANOW, &door) != 0)
        RaiseSystemError(errno, "line " + DescribeLineSetting(setting));
    }
  } catch (...) {
    Release();
    throw;
  }
}

Line::~Line() { Release(); }

void Line::Save(int fd) {
  SavedDescriptor s{fd, fcntl(fd, F_GETFL), false, {}};
  if (s.Flags == -1) RaiseSystemError(errno, "line descriptor " + std::to_string(fd));
  s.Terminal = tcgetattr(fd, &s.Settings) == 0;
  saved_.push_back(s);
}

void Line::Release() noexcept {
  if (!hungUp_ && !outbox_.empty()) Flush();
  for (auto s = saved_.rbegin(); s != saved_.rend(); ++s) {
    if (s->Terminal) {
      const termios restored = RestoredTerminalSettings(s->Settings);
      tcsetattr(s->Fd, TCSANOW, &restored);
    }
    fcntl(s->Fd, F_SETFL, s->Flags);
  }
  saved_.clear();
  if (ownedFd_ >= 0) close(ownedFd_);
  ownedFd_ = -1;
}

bool Line::CarrierDetect() const {
  if (!modemLines_) return true;
  // A serial port that no longer answers (a USB adapter pulled out) has lost its caller too.
  const std::optional<int> bits = ReadModemLines(in_);
  return bits && (*bits & TIOCM_CAR) != 0;
}

void Line::Receive() {
  if (hungUp_ || endOfInput_) return;
  std::string answers;
  char buffer[4096];
  while (received_.size() - head_ < kReceiveLimit) {
    const ssize_t n = read(in_, buffer, sizeof buffer);
    if (n > 0) {
      const std::string_view raw(buffer, static_cast<std::size_t>(n));
      if (telnet_ != nullptr) {
        telnet_->Receive(raw, received_, answers);
      } else {
        received_ += raw;
      }
      continue;
    }
    if (n == 0) {
      endOfInput_ = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    hungUp_ = true;  // EIO, ECONNRESET and every other failure
    break;
  }
  if (!hungUp_ && !endOfInput_) NoteHangUpFromPoll();
  if (outbox_.size() < kAnswerLimit) outbox_ += answers;
  if (!hungUp_ && !outbox_.empty()) Flush();
}

// Receive has read up to the limit, so a POLLHUP on the input with bytes still in the kernel can
// only happen when the door is 64 KiB behind; the output's state matters when it is a separate
// descriptor (standard output), whose reader may be gone.
void Line::NoteHangUpFromPoll() {
  pollfd fds[2] = {{in_, POLLIN, 0}, {out_, 0, 0}};
  const nfds_t count = out_ == in_ ? 1 : 2;
  if (poll(fds, count, 0) <= 0) return;
  for (nfds_t i = 0; i < count; ++i)
    if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) hungUp_ = true;
}

int Line::TakeByte() {
  if (!HasInput()) return -1;
  const auto byte = static_cast<unsigned char>(received_[head_++]);
  if (head_ == received_.size()) {
    received_.clear();
    head_ = 0;
  } else if (head_ >= 4096 && head_ * 2 >= received_.size()) {
    received_.erase(0, head_);
    head_ = 0;
  }
  return byte;
}

void Line::DiscardInput() {
  for (int round = 0; round < kDiscardRounds; ++round) {
    received_.clear();
    head_ = 0;
    Receive();
    if (!HasInput()) break;
  }
  received_.clear();
  head_ = 0;
}

void Line::Queue(std::string_view bytes) {
  if (telnet_ != nullptr) {
    outbox_ += negotiated_ ? EncodeForNegotiatedSocket(bytes) : TelnetEncode(bytes);
  } else {
    outbox_ += bytes;
  }
}

bool Line::Flush() {
  std::size_t sent = 0;
  while (!hungUp_ && sent < outbox_.size()) {
    const ssize_t n = write(out_, outbox_.data() + sent, outbox_.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    hungUp_ = true;  // EPIPE, ECONNRESET, EIO and every other failure
  }
  outbox_.erase(0, sent);
  return outbox_.empty();
}

void Line::WaitWritable(int wakeFd, int timeoutMs) const {
  pollfd fds[2] = {{out_, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
  poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
}

void Line::SetDtr(bool raise) {
  if (!modemLines_) return;
  int dtr = TIOCM_DTR;
  // The hang-up sends its modem commands without looking at the answer; a failure here is the
  // same as a modem that does not react.
  ioctl(in_, raise ? TIOCMBIS : TIOCMBIC, &dtr);
}

}  // namespace marlo::platform
