#include "platform/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include <fcntl.h>

#include "platform/error.h"
#include "platform/signals.h"

namespace marlo::platform {
namespace {

int SetLock(int fd, LockRange range, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(range.Offset);
  lock.l_len = static_cast<off_t>(range.Length);
  lock.l_pid = 0;  // required for open-file-description locks
  return fcntl(fd, F_OFD_SETLK, &lock);
}

// Real time, not the door's clock: a simulated clock must not make lock waits end early.
std::int64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// A hang-up signal cuts the sleep short; the wait's loop then ends on it.
void SleepMs(int ms) {
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) == -1 && errno == EINTR && !HangupSignalled()) {
  }
}

}  // namespace

LockRange RecordRange(std::int64_t number, std::size_t recordSize) {
  return LockRange{RecordOffset(number, recordSize), static_cast<std::int64_t>(recordSize)};
}

FileLock FileLock::Try(const File& file, LockRange range, LockKind kind) {
  FileLock lock;
  lock.range_ = range;
  if (SetLock(file.Fd(), range, kind == LockKind::Shared ? F_RDLCK : F_WRLCK) == 0) {
    lock.fd_ = file.Fd();
    lock.outcome_ = LockOutcome::Acquired;
  } else if (errno == EAGAIN || errno == EACCES) {
    lock.outcome_ = LockOutcome::Busy;
  } else {
    lock.outcome_ = LockOutcome::Failed;
    lock.error_ = errno;
  }
  return lock;
}

// F_OFD_SETLKW cannot be given a time limit, so the wait is a series of attempts with sleeps that
// grow from 5 to 100 ms: a lock let go is taken within 100 ms, and a long wait costs a few
// wake-ups a second.
FileLock FileLock::Acquire(const File& file, LockRange range, LockKind kind, int waitMs) {
  const std::int64_t deadline = MonotonicMs() + waitMs;
  int pause = 5;
  for (;;) {
    FileLock lock = Try(file, range, kind);
    if (lock.outcome_ == LockOutcome::Acquired) return lock;
    if (lock.outcome_ == LockOutcome::Failed) RaiseSystemError(lock.error_, file.Path());
    EndWaitOnHangup(("a lock on " + file.Path()).c_str());
    const std::int64_t left = deadline - MonotonicMs();
    if (left <= 0) RaiseError(kPermissionDenied, file.Path() + ": locked by another node");
    SleepMs(static_cast<int>(std::min<std::int64_t>(left, pause)));
    pause = std::min(pause * 2, 100);
  }
}

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(other.fd_), range_(other.range_), outcome_(other.outcome_), error_(other.error_) {
  other.fd_ = -1;
  other.outcome_ = LockOutcome::None;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    range_ = other.range_;
    outcome_ = other.outcome_;
    error_ = other.error_;
    other.fd_ = -1;
    other.outcome_ = LockOutcome::None;
  }
  return *this;
}

void FileLock::Release() noexcept {
  if (fd_ >= 0 && outcome_ == LockOutcome::Acquired) SetLock(fd_, range_, F_UNLCK);
  fd_ = -1;
  if (outcome_ == LockOutcome::Acquired) outcome_ = LockOutcome::None;
}

LockedFile OpenLocked(std::string_view name, LockKind kind) {
  const FileAccess access =
      kind == LockKind::Exclusive ? FileAccess::ReadWriteCreate : FileAccess::Read;
  for (;;) {
    LockedFile opened{File(name, access), {}};
    opened.Lock = FileLock::Acquire(opened.File, kWholeFile, kind);
    if (opened.File.StillNamed()) return opened;
  }
}

}  // namespace marlo::platform
