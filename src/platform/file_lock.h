// Locks shared between the nodes of a BBS that run the door at once on one directory. They are
// Linux open-file-description locks: held by the open File, not by the process, so closing
// another descriptor of the same file (a second File on it) never drops them, and two Files of
// one process exclude each other like two nodes do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files.h"

namespace marlo::platform {

enum class LockKind { Shared, Exclusive };
enum class LockOutcome { None, Acquired, Busy, Failed };

// A byte range; Length 0 reaches from Offset to the end of the file however far it grows.
struct LockRange {
  std::int64_t Offset = 0;
  std::int64_t Length = 0;
};

inline constexpr LockRange kWholeFile{};
// The bytes of record `number` of `recordSize` bytes; raises 63 for a number below 1.
LockRange RecordRange(std::int64_t number, std::size_t recordSize);

// How long Acquire waits for another node to let go before it gives up with error 70.
inline constexpr int kLockWaitMs = 10000;

// One lock, released when it goes away; it must not outlive its File (closing the File lets go
// of its locks anyway). A Shared lock needs a file open for reading, an Exclusive one a file open
// for writing.
class FileLock {
 public:
  FileLock() = default;
  // One attempt without waiting; never raises. Acquired, Busy (another open file holds a lock that
  // conflicts) or Failed (Error() has the errno).
  static FileLock Try(const File& file, LockRange range, LockKind kind);
  // Waits, sleeping, until the lock is granted. Another node holding it for longer than waitMs
  // raises 70 (permission denied); any other failure raises with its errno.
  static FileLock Acquire(const File& file, LockRange range, LockKind kind,
                          int waitMs = kLockWaitMs);

  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  LockOutcome Outcome() const { return outcome_; }
  bool Held() const { return outcome_ == LockOutcome::Acquired; }
  int Error() const { return error_; }
  // Lets go now (the destructor does it otherwise).
  void Release() noexcept;

 private:
  int fd_ = -1;
  LockRange range_;
  LockOutcome outcome_ = LockOutcome::None;
  int error_ = 0;
};

// A file opened and locked whole: shared to read (the file must exist), exclusive to change
// (a missing file is made). A file that another process deleted or replaced by a rename while
// this one waited for the lock is let go and its name opened again, so what is read or written is
// the file the name leads to.
struct LockedFile {
  platform::File File;
  FileLock Lock;  // after File: let go before the file closes
};
LockedFile OpenLocked(std::string_view name, LockKind kind);

}  // namespace marlo::platform
