#include "e2e/harness/door_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace marlo::e2e {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// A pseudo-terminal pair: the master (non-blocking, kept by the harness) and the slave's path.
int OpenMaster(std::string& slavePath) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (master < 0) Fail("posix_openpt");
  char name[128];
  if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0)
    Fail("pseudo-terminal set-up");
  slavePath = name;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master, TIOCSWINSZ, &size);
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

}  // namespace

DoorProcess::DoorProcess(std::string program, DoorOptions options) : options_(std::move(options)) {
  OpenTerminals();
  // Everything exec needs is built before the fork.
  std::vector<std::string> args{program};
  args.insert(args.end(), options_.Args.begin(), options_.Args.end());
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = name == "MARLO_LINE" ||
                          std::any_of(options_.Env.begin(), options_.Env.end(),
                                      [&](const auto& kv) { return kv.first == name; });
    if (!replaced) env.push_back(entry);
  }
  bool lineGiven = false;
  for (const auto& [name, value] : options_.Env) {
    env.push_back(name + "=" + value);
    lineGiven = lineGiven || name == "MARLO_LINE";
  }
  if (!lineGiven) env.push_back("MARLO_LINE=" + callerSlavePath_);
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

DoorProcess::DoorProcess(std::function<int()> body, DoorOptions options) : options_(std::move(options)) {
  OpenTerminals();
  Start([&] {
    bool lineGiven = false;
    for (const auto& [name, value] : options_.Env) {
      setenv(name.c_str(), value.c_str(), 1);
      lineGiven = lineGiven || name == "MARLO_LINE";
    }
    if (!lineGiven) setenv("MARLO_LINE", callerSlavePath_.c_str(), 1);
    // An exception must not unwind into the test framework's copy in the child: like one that
    // leaves main, it ends the process through std::terminate.
    const int code = [&]() noexcept { return body(); }();
    std::fflush(nullptr);
    _exit(code);
  });
}

void DoorProcess::OpenTerminals() {
  callerMaster_ = OpenMaster(callerSlavePath_);
  callerSlave_ = OpenSlave(callerSlavePath_);
  // A serial line has no echo and no line editing.
  termios raw;
  tcgetattr(callerSlave_, &raw);
  cfmakeraw(&raw);
  tcsetattr(callerSlave_, TCSANOW, &raw);
  localMaster_ = OpenMaster(localSlavePath_);
  tcgetattr(localMaster_, &localModeAtStart_);
}

void DoorProcess::Start(const std::function<void()>& runChild) {
  // The child gets the sysop's terminal already open, so its master never reads as hung up
  // before the child has it.
  const int localSlave = options_.Headless ? open("/dev/null", O_RDWR | O_CLOEXEC)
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
    close(callerMaster_);
    close(callerSlave_);
    close(localMaster_);
    if (!options_.WorkDir.empty() && chdir(options_.WorkDir.c_str()) != 0) _exit(126);
    runChild();
    _exit(127);
  }
  close(localSlave);
  if (options_.Headless) {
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
  for (int fd : {pidFd_, callerMaster_, callerSlave_, localMaster_})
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

void DoorProcess::Pump(int timeoutMs) {
  pollfd fds[3];
  int count = 0;
  if (callerMaster_ >= 0) fds[count++] = pollfd{callerMaster_, POLLIN, 0};
  if (localMaster_ >= 0 && !localEnded_) fds[count++] = pollfd{localMaster_, POLLIN, 0};
  if (!reaped_ && pidFd_ >= 0) fds[count++] = pollfd{pidFd_, POLLIN, 0};
  // Without a pidfd the child's end is looked for at least every 20 ms.
  if (!reaped_ && pidFd_ < 0) timeoutMs = std::min(timeoutMs, 20);
  if (poll(fds, static_cast<nfds_t>(count), timeoutMs) < 0 && errno != EINTR) Fail("poll");
  if (callerMaster_ >= 0) ReadFrom(callerMaster_, callerBytes_, caller_, /*cp437=*/true);
  // The sysop's terminal shows the console drawn in UTF-8.
  if (localMaster_ >= 0 && !localEnded_)
    localEnded_ = ReadFrom(localMaster_, localBytes_, local_, /*cp437=*/false);
  if (!reaped_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      status_.Exited = WIFEXITED(status);
      status_.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      status_.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
  }
}

bool DoorProcess::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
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
