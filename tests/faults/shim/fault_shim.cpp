// A library preloaded into the door by the fault tests (LD_PRELOAD) that makes one chosen system
// call fail, or kills the process at it, so the door's answer to a full disk, a failing disk or
// a crash at that moment can be watched from outside. Chosen by the environment:
//
//   MARLO_FAULT_CALL  open | write | fsync | rename
//                     open: an open for writing (or creating); write: write/pwrite on a file
//                     opened under a matching name; rename: either name matches
//   MARLO_FAULT_FILE  a part of the file's name that selects it ("MARLO.USR", ".MARLOBUL.TXT.");
//                     empty: every file but devices
//   MARLO_FAULT_NTH   the n-th matching call (from 1) fails; 0: every one of them
//   MARLO_FAULT_DO    ENOSPC | EIO | EACCES: the call fails with that error, doing nothing;
//                     kill: SIGKILL before the call; halfkill (write only): half the bytes are
//                     written, then SIGKILL
//
// Nothing is changed when MARLO_FAULT_CALL is not set. The shim works only without the
// sanitizers, whose runtime must come first in the process.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTrackedFds = 1024;
constexpr std::size_t kNameLength = 512;
char fdNames[kTrackedFds][kNameLength];
std::atomic<int> matchingCalls{0};

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool Chosen(const char* call) {
  const char* chosen = std::getenv("MARLO_FAULT_CALL");
  return chosen != nullptr && std::strcmp(chosen, call) == 0;
}

bool NameMatches(const char* path) {
  const char* part = std::getenv("MARLO_FAULT_FILE");
  // The caller's line and the terminals are never a data file.
  return path != nullptr && part != nullptr && std::strncmp(path, "/dev/", 5) != 0 &&
         std::strstr(path, part) != nullptr;
}

[[noreturn]] void KillSelf() {
  kill(getpid(), SIGKILL);
  _exit(137);
}

// Counts a matching call and, when it is the chosen one, strikes: kills the process (after
// `beforeKill`, which writes half of a "halfkill" write), or sets errno and gives true, so the call
// fails without doing anything. False: the call goes ahead.
template <typename F>
bool Strikes(F beforeKill) {
  const int n = ++matchingCalls;
  const char* nth = std::getenv("MARLO_FAULT_NTH");
  const int wanted = nth != nullptr ? std::atoi(nth) : 1;
  if (wanted != 0 && n != wanted) return false;
  const char* what = std::getenv("MARLO_FAULT_DO");
  if (what == nullptr) return false;
  if (std::strcmp(what, "kill") == 0) KillSelf();
  if (std::strcmp(what, "halfkill") == 0) {
    beforeKill();
    KillSelf();
  }
  if (std::strcmp(what, "ENOSPC") == 0)
    errno = ENOSPC;
  else if (std::strcmp(what, "EIO") == 0)
    errno = EIO;
  else if (std::strcmp(what, "EACCES") == 0)
    errno = EACCES;
  else
    return false;
  return true;
}

bool Strikes() {
  return Strikes([] {});
}

void Remember(int fd, const char* path) {
  if (fd >= 0 && fd < kTrackedFds) {
    std::strncpy(fdNames[fd], path, kNameLength - 1);
    fdNames[fd][kNameLength - 1] = '\0';
  }
}

const char* NameOf(int fd) { return fd >= 0 && fd < kTrackedFds ? fdNames[fd] : ""; }

// An open for writing that is the chosen fault: -1 with errno set (or the process killed).
bool OpenFails(const char* path, int flags) {
  return Chosen("open") && (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0 && NameMatches(path) &&
         Strikes();
}

template <typename Call>
ssize_t Written(int fd, const void* buffer, std::size_t count, Call call) {
  if (Chosen("write") && NameMatches(NameOf(fd)) && Strikes([&] { call(buffer, count / 2); }))
    return -1;
  return call(buffer, count);
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (OpenFails(path, flags)) return -1;
  const int fd = Next<int (*)(const char*, int, ...)>("open")(path, flags, mode);
  Remember(fd, path);
  return fd;
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (OpenFails(path, flags)) return -1;
  const int fd = Next<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
  Remember(fd, path);
  return fd;
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (OpenFails(path, flags)) return -1;
  const int fd = Next<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode);
  Remember(fd, path);
  return fd;
}

ssize_t write(int fd, const void* buffer, std::size_t count) {
  static const auto next = Next<ssize_t (*)(int, const void*, std::size_t)>("write");
  return Written(fd, buffer, count, [&](const void* b, std::size_t n) { return next(fd, b, n); });
}

ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) {
  static const auto next = Next<ssize_t (*)(int, const void*, std::size_t, off_t)>("pwrite");
  return Written(fd, buffer, count,
                 [&](const void* b, std::size_t n) { return next(fd, b, n, offset); });
}

ssize_t pwrite64(int fd, const void* buffer, std::size_t count, off_t offset) {
  static const auto next = Next<ssize_t (*)(int, const void*, std::size_t, off_t)>("pwrite64");
  return Written(fd, buffer, count,
                 [&](const void* b, std::size_t n) { return next(fd, b, n, offset); });
}

int fsync(int fd) {
  static const auto next = Next<int (*)(int)>("fsync");
  if (Chosen("fsync") && NameMatches(NameOf(fd)) && Strikes()) return -1;
  return next(fd);
}

int rename(const char* from, const char* to) {
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  if (Chosen("rename") && (NameMatches(from) || NameMatches(to)) && Strikes()) return -1;
  return next(from, to);
}

}  // extern "C"
