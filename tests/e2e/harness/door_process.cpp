#include "e2e/harness/door_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/file_permissions.h"

extern char** environ;

namespace marlo::e2e {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void SetSize(int master, int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  if (ioctl(master, TIOCSWINSZ, &size) != 0) Fail("pseudo-terminal size");
}

// A pseudo-terminal pair of rows x cols: the master (non-blocking, kept by the harness) and the
// slave's path.
int OpenMaster(std::string& slavePath, int rows = 25, int cols = 80) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (master < 0) Fail("posix_openpt");
  char name[128];
  if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0)
    Fail("pseudo-terminal set-up");
  slavePath = name;
  SetSize(master, rows, cols);
  return master;
}

int OpenSlave(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail("open pseudo-terminal slave");
  return fd;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 1000);
    } else {
      Fail("write to pseudo-terminal");
    }
  }
}

int MsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 60000));
}

// Every "{srvPort}" in text replaced by the port.
std::string WithPort(std::string text, int port) {
  static const std::string kMacro = "{srvPort}";
  for (std::size_t at = text.find(kMacro); at != std::string::npos; at = text.find(kMacro, at))
    text.replace(at, kMacro.size(), std::to_string(port));
  return text;
}

// Telnet commands (RFC 854) taken out of what a telnet server sends; IAC IAC is a data byte 255.
// An incomplete command at the end is kept in `pending` for the next read.
std::string WithoutTelnetCommands(std::string_view bytes, std::string& pending) {
  constexpr char kIac = '\xFF', kSb = '\xFA', kSe = '\xF0';
  const std::string data = pending + std::string(bytes);
  pending.clear();
  std::string out;
  std::size_t i = 0;
  while (i < data.size()) {
    if (data[i] != kIac) {
      out += data[i++];
      continue;
    }
    if (i + 1 >= data.size()) break;
    const auto verb = static_cast<unsigned char>(data[i + 1]);
    if (data[i + 1] == kIac) {
      out += kIac;
      i += 2;
    } else if (verb >= 251) {  // WILL, WONT, DO, DONT and an option
      if (i + 2 >= data.size()) break;
      i += 3;
    } else if (data[i + 1] == kSb) {
      const std::size_t end = data.find(std::string{kIac, kSe}, i + 2);
      if (end == std::string::npos) break;
      i = end + 2;
    } else {
      i += 2;
    }
  }
  if (i < data.size()) pending = data.substr(i);
  return out;
}

// The child's own view of /dev: `folder` in its place, in a mount namespace of the child's
// alone, so nothing of it reaches the machine's mounts.
bool SeeFolderAsDev(const std::string& folder) {
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(folder.c_str(), "/dev", nullptr, MS_BIND, nullptr) == 0;
}

}  // namespace

DoorProcess::DoorProcess(std::string program, DoorOptions options) : options_(std::move(options)) {
  OpenTerminals();
  for (std::string& arg : options_.Args) arg = WithPort(arg, listenPort_);
  for (auto& entry : options_.Env) entry.second = WithPort(entry.second, listenPort_);
  // Everything exec needs is built before the fork.
  std::vector<std::string> args{program};
  args.insert(args.end(), options_.Args.begin(), options_.Args.end());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced =
        name == "MARLO_LINE" || std::any_of(options_.Env.begin(), options_.Env.end(),
                                            [&](const auto& kv) { return kv.first == name; });
    if (!replaced) env.push_back(entry);
  }
  bool lineGiven = false;
  for (const auto& [name, value] : options_.Env) {
    env.push_back(name + "=" + value);
    lineGiven = lineGiven || name == "MARLO_LINE";
  }
  if (!lineGiven && options_.Link == CallerLink::NamedTerminal)
    env.push_back("MARLO_LINE=" + callerSlavePath_);
  if (!lineGiven && options_.Link == CallerLink::ConnectBack)
    env.push_back("MARLO_LINE=tcp:127.0.0.1:" + std::to_string(listenPort_));
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  Start([&] {
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  });
}

DoorProcess::DoorProcess(std::function<int()> body, DoorOptions options)
    : options_(std::move(options)) {
  OpenTerminals();
  Start([&] {
    bool lineGiven = false;
    for (const auto& [name, value] : options_.Env) {
      setenv(name.c_str(), value.c_str(), 1);
      lineGiven = lineGiven || name == "MARLO_LINE";
    }
    if (!lineGiven) unsetenv("MARLO_LINE");
    if (!lineGiven && options_.Link == CallerLink::NamedTerminal)
      setenv("MARLO_LINE", callerSlavePath_.c_str(), 1);
    if (!lineGiven && options_.Link == CallerLink::ConnectBack)
      setenv("MARLO_LINE", ("tcp:127.0.0.1:" + std::to_string(listenPort_)).c_str(), 1);
    // An exception must not unwind into the test framework's copy in the child: like one that
    // leaves main, it ends the process through std::terminate.
    const int code = [&]() noexcept { return body(); }();
    std::fflush(nullptr);
    _exit(code);
  });
}

void DoorProcess::OpenTerminals() {
  OpenCallerLink();
  localMaster_ = OpenMaster(localSlavePath_, options_.LocalRows, options_.LocalCols);
  local_.Resize(options_.LocalRows, options_.LocalCols);
  tcgetattr(localMaster_, &localModeAtStart_);
}

void DoorProcess::OpenCallerLink() {
  switch (options_.Link) {
    case CallerLink::NamedTerminal:
    case CallerLink::UnnamedTerminal:
    case CallerLink::StdioTerminal: {
      callerMaster_ = OpenMaster(callerSlavePath_);
      callerSlave_ = OpenSlave(callerSlavePath_);
      // A serial line has no echo and no line editing.
      termios raw;
      tcgetattr(callerSlave_, &raw);
      cfmakeraw(&raw);
      tcsetattr(callerSlave_, TCSANOW, &raw);
      break;
    }
    case CallerLink::InheritedTelnetSocket:
    case CallerLink::RelayedSocket: {
      int sv[2];
      if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) Fail("socketpair");
      callerMaster_ = sv[0];
      doorSocket_ = sv[1];
      fcntl(callerMaster_, F_SETFL, fcntl(callerMaster_, F_GETFL) | O_NONBLOCK);
      break;
    }
    case CallerLink::ConnectBack: {
      listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t size = sizeof address;
      if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
          listen(listener_, 1) != 0 ||
          getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        Fail("listen on 127.0.0.1");
      listenPort_ = ntohs(address.sin_port);
      break;
    }
  }
}

void DoorProcess::AcceptCaller() {
  if (listener_ < 0 || callerMaster_ >= 0) return;
  const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd >= 0) callerMaster_ = fd;
}

void DoorProcess::Start(const std::function<void()>& runChild) {
  // The child gets the sysop's terminal already open, so its master never reads as hung up
  // before the child has it.
  const bool callerOnStdio = options_.Link == CallerLink::StdioTerminal;
  const bool noSysopTerminal = options_.Headless || callerOnStdio;
  const int localSlave = callerOnStdio       ? OpenSlave(callerSlavePath_)
                         : options_.Headless ? open("/dev/null", O_RDWR | O_CLOEXEC)
                                             : OpenSlave(localSlavePath_);
  if (localSlave < 0) Fail("open /dev/null");
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ < 0) Fail("fork");
  if (pid_ == 0) {
    setsid();
    if (!options_.Headless) ioctl(localSlave, TIOCSCTTY, 0);
    for (int fd = 0; fd <= 2; ++fd) dup2(localSlave, fd);
    close(localSlave);
    if (!options_.StderrPath.empty()) {
      const int err = open(options_.StderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (err < 0) _exit(124);
      dup2(err, STDERR_FILENO);
      close(err);
    }
    if (doorSocket_ == options_.InheritedFd)
      fcntl(doorSocket_, F_SETFD, 0);
    else if (doorSocket_ >= 0)
      dup2(doorSocket_, options_.InheritedFd);  // without close-on-exec
    for (int fd : {callerMaster_, callerSlave_, localMaster_, listener_, doorSocket_})
      if (fd >= 0 && fd != options_.InheritedFd) close(fd);
    if (!options_.SystemLogFolder.empty() && !SeeFolderAsDev(options_.SystemLogFolder))
      _exit(kNoMountNamespace);
    if (!options_.WorkDir.empty() && chdir(options_.WorkDir.c_str()) != 0) _exit(126);
    if (options_.ObeyFilePermissions && !test::ObeyFilePermissions()) _exit(125);
    runChild();
    _exit(127);
  }
  close(localSlave);
  if (doorSocket_ >= 0) close(doorSocket_);
  doorSocket_ = -1;
  if (noSysopTerminal) {
    close(localMaster_);
    localMaster_ = -1;
  }
  pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

DoorProcess::~DoorProcess() {
  if (!reaped_ && pid_ > 0) {
    kill(-pid_, SIGKILL);  // the child leads its own session and process group
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {pidFd_, callerMaster_, callerSlave_, localMaster_, listener_, doorSocket_})
    if (fd >= 0) close(fd);
}

void DoorProcess::TypeCaller(std::string_view bytes) {
  if (callerMaster_ < 0) throw std::logic_error("the caller has hung up");
  WriteAll(callerMaster_, bytes);
}

void DoorProcess::TypeLocal(std::string_view bytes) {
  if (localMaster_ < 0) throw std::logic_error("no sysop terminal");
  WriteAll(localMaster_, bytes);
}

void DoorProcess::HangUpCaller() {
  Pump(0);
  for (int* fd : {&callerMaster_, &callerSlave_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

void DoorProcess::ResizeLocal(int rows, int cols) {
  if (localMaster_ < 0) throw std::logic_error("no sysop terminal");
  Pump(0);  // what the door drew at the old size is read at the old size
  local_.Resize(rows, cols);
  SetSize(localMaster_, rows, cols);
}

bool DoorProcess::ReadFrom(int fd, std::string& bytes, EmulatedScreen& screen, bool cp437) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      const std::string_view chunk(buffer, static_cast<std::size_t>(n));
      bytes.append(chunk);
      if (cp437)
        screen.FeedCp437(chunk);
      else
        screen.FeedUtf8(chunk);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return false;
    return true;  // EIO: every slave descriptor is closed; nothing more will come
  }
}

void DoorProcess::ReadCaller() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(callerMaster_, buffer, sizeof buffer);
    if (n > 0) {
      std::string_view chunk(buffer, static_cast<std::size_t>(n));
      callerLineBytes_.append(chunk);
      std::string text;
      if (options_.Link == CallerLink::RelayedSocket) {
        // The relay escapes 0xFF for the caller's telnet client, which takes the commands out.
        std::string escaped;
        for (char ch : chunk)
          escaped += ch == '\xFF' ? std::string("\xFF\xFF") : std::string(1, ch);
        text = WithoutTelnetCommands(escaped, telnetPending_);
        chunk = text;
      } else if (options_.Link == CallerLink::InheritedTelnetSocket) {
        text = WithoutTelnetCommands(chunk, telnetPending_);
        chunk = text;
      }
      callerBytes_.append(chunk);
      if (options_.CallerUtf8)
        caller_.FeedUtf8(chunk);
      else
        caller_.FeedCp437(chunk);
      SendCallerAnswers();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    callerEnded_ = true;  // the door closed its end of a socket
    return;
  }
}

void DoorProcess::SendCallerAnswers() {
  const std::string answers = caller_.TakeAnswers();
  if (options_.CallerAnswers && !answers.empty() && !callerEnded_) WriteAll(callerMaster_, answers);
}

void DoorProcess::Pump(int timeoutMs) {
  pollfd fds[4];
  int count = 0;
  if (callerMaster_ >= 0 && !callerEnded_) fds[count++] = pollfd{callerMaster_, POLLIN, 0};
  if (listener_ >= 0 && callerMaster_ < 0) fds[count++] = pollfd{listener_, POLLIN, 0};
  if (localMaster_ >= 0 && !localEnded_) fds[count++] = pollfd{localMaster_, POLLIN, 0};
  if (!reaped_ && pidFd_ >= 0) fds[count++] = pollfd{pidFd_, POLLIN, 0};
  // Without a pidfd the child's end is looked for at least every 20 ms.
  if (!reaped_ && pidFd_ < 0) timeoutMs = std::min(timeoutMs, 20);
  if (poll(fds, static_cast<nfds_t>(count), timeoutMs) < 0 && errno != EINTR) Fail("poll");
  AcceptCaller();
  if (callerMaster_ >= 0 && !callerEnded_) ReadCaller();
  // The sysop's terminal shows the console drawn in UTF-8.
  if (localMaster_ >= 0 && !localEnded_)
    localEnded_ = ReadFrom(localMaster_, localBytes_, local_, /*cp437=*/false);
  if (!reaped_) {
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
      reaped_ = true;
      status_.PeakMemoryKb = usage.ru_maxrss;
      status_.Exited = WIFEXITED(status);
      status_.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      status_.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
  }
}

bool DoorProcess::WaitUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    const int left = MsUntil(deadline);
    if (left == 0) return false;
    Pump(left);
  }
}

bool DoorProcess::WaitForCallerText(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return caller_.Contains(text); }, timeout);
}

bool DoorProcess::WaitForLocalText(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return local_.Contains(text); }, timeout);
}

ExitStatus DoorProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (!WaitUntil([&] { return reaped_; }, timeout)) return ExitStatus{};
  // What the child wrote just before it ended.
  WaitUntil([&] { return localEnded_ || localMaster_ < 0; }, 1s);
  Pump(0);
  return status_;
}

termios DoorProcess::LocalMode() const {
  termios mode{};
  if (localMaster_ >= 0) tcgetattr(localMaster_, &mode);
  return mode;
}

}  // namespace marlo::e2e
