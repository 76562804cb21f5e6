#include "platform/file_lock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/temp_dir.h"

namespace marlo::platform {
namespace {

using marlo::test::TempDir;

// Another node: a child process that opens the file, tries a lock once and holds it until told
// to let go.
class OtherNode {
 public:
  OtherNode(const std::string& path, LockRange range, LockKind kind) {
    if (pipe(ready_) != 0 || pipe(release_) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      char outcome = 'E';
      try {
        const File file(path, FileAccess::ReadWrite);
        const FileLock lock = FileLock::Try(file, range, kind);
        outcome = lock.Held() ? 'A' : lock.Outcome() == LockOutcome::Busy ? 'B' : 'F';
        Report(outcome);
        char go = 0;
        [[maybe_unused]] ssize_t n = read(release_[0], &go, 1);
      } catch (...) {
        Report('E');
      }
      _exit(0);
    }
    close(ready_[1]);
    close(release_[0]);
    char outcome = 0;
    if (read(ready_[0], &outcome, 1) != 1) outcome = '?';
    held_ = outcome == 'A';
  }
  ~OtherNode() { LetGo(); }

  bool Held() const { return held_; }
  void LetGo() {
    if (pid_ <= 0) return;
    [[maybe_unused]] ssize_t n = write(release_[1], "x", 1);
    waitpid(pid_, nullptr, 0);
    close(ready_[0]);
    close(release_[1]);
    pid_ = 0;
  }

 private:
  void Report(char outcome) { [[maybe_unused]] ssize_t n = write(ready_[1], &outcome, 1); }

  pid_t pid_ = 0;
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  bool held_ = false;
};

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write("MARLO.USR", std::string(133 * 4, ' ')); }
  std::string Path() const { return dir_ / "MARLO.USR"; }
  TempDir dir_;
};

TEST_F(FileLockTest, ConflictsBetweenNodesFollowKindAndRange) {
  struct Case {
    const char* Name;
    LockRange Theirs;
    LockKind TheirKind;
    LockRange Mine;
    LockKind MyKind;
    LockOutcome Expected;
  } cases[] = {
      {"same record", RecordRange(2, 133), LockKind::Exclusive, RecordRange(2, 133),
       LockKind::Exclusive, LockOutcome::Busy},
      {"neighbouring records", RecordRange(2, 133), LockKind::Exclusive, RecordRange(1, 133),
       LockKind::Exclusive, LockOutcome::Acquired},
      {"record in a locked file", kWholeFile, LockKind::Exclusive, RecordRange(4, 133),
       LockKind::Exclusive, LockOutcome::Busy},
      {"beyond the end of a locked file", kWholeFile, LockKind::Exclusive, RecordRange(9, 133),
       LockKind::Exclusive, LockOutcome::Busy},
      {"two readers", kWholeFile, LockKind::Shared, kWholeFile, LockKind::Shared,
       LockOutcome::Acquired},
      {"writer after reader", RecordRange(1, 133), LockKind::Shared, RecordRange(1, 133),
       LockKind::Exclusive, LockOutcome::Busy},
      {"reader after writer", RecordRange(3, 133), LockKind::Exclusive, kWholeFile,
       LockKind::Shared, LockOutcome::Busy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OtherNode other(Path(), c.Theirs, c.TheirKind);
    ASSERT_TRUE(other.Held());
    const File file(Path(), FileAccess::ReadWrite);
    const FileLock lock = FileLock::Try(file, c.Mine, c.MyKind);
    EXPECT_EQ(lock.Outcome(), c.Expected);
    EXPECT_EQ(lock.Held(), c.Expected == LockOutcome::Acquired);
  }
}

TEST_F(FileLockTest, ReleasedLocksAreFreeForTheNextNode) {
  const File file(Path(), FileAccess::ReadWrite);
  {
    const FileLock lock = FileLock::Try(file, RecordRange(1, 133), LockKind::Exclusive);
    ASSERT_TRUE(lock.Held());
    EXPECT_FALSE(OtherNode(Path(), RecordRange(1, 133), LockKind::Exclusive).Held());
  }
  EXPECT_TRUE(OtherNode(Path(), RecordRange(1, 133), LockKind::Exclusive).Held());

  FileLock lock = FileLock::Try(file, kWholeFile, LockKind::Exclusive);
  lock.Release();
  EXPECT_FALSE(lock.Held());
  EXPECT_TRUE(OtherNode(Path(), kWholeFile, LockKind::Exclusive).Held());
  FileLock moved = FileLock::Try(file, kWholeFile, LockKind::Exclusive);
  lock = std::move(moved);
  EXPECT_TRUE(lock.Held());
  EXPECT_FALSE(moved.Held());  // a moved-from lock holds nothing, so it cannot release twice
  EXPECT_FALSE(OtherNode(Path(), kWholeFile, LockKind::Exclusive).Held());
}

TEST_F(FileLockTest, AcquireSleepsUntilTheOtherNodeLetsGo) {
  OtherNode other(Path(), RecordRange(2, 133), LockKind::Exclusive);
  ASSERT_TRUE(other.Held());
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    other.LetGo();
  });
  rusage before{}, after{};
  getrusage(RUSAGE_THREAD, &before);
  const File file(Path(), FileAccess::ReadWrite);
  const FileLock lock = FileLock::Acquire(file, RecordRange(2, 133), LockKind::Exclusive, 5000);
  getrusage(RUSAGE_THREAD, &after);
  letGo.join();
  EXPECT_TRUE(lock.Held());
  const auto cpuUs = [](const rusage& u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000L + u.ru_utime.tv_usec +
           u.ru_stime.tv_usec;
  };
  EXPECT_LT(cpuUs(after) - cpuUs(before), 100000) << "the wait spins instead of sleeping";
}

TEST_F(FileLockTest, AcquireGivesUpWithPermissionDenied) {
  OtherNode other(Path(), kWholeFile, LockKind::Exclusive);
  ASSERT_TRUE(other.Held());
  const File file(Path(), FileAccess::ReadWrite);
  try {
    FileLock::Acquire(file, RecordRange(1, 133), LockKind::Exclusive, 200);
    FAIL() << "the lock was granted while another node held it";
  } catch (const DoorError& e) {
    EXPECT_EQ(e.Number(), kPermissionDenied);
  }
}

TEST_F(FileLockTest, LocksBelongToTheOpenFileNotTheProcess) {
  const File first(Path(), FileAccess::ReadWrite);
  const FileLock lock = FileLock::Try(first, RecordRange(3, 133), LockKind::Exclusive);
  ASSERT_TRUE(lock.Held());
  {
    // Another open of the same file, then closed: a process-wide lock would be gone now.
    File other(Path(), FileAccess::Read);
    other.Close();
  }
  const File second(Path(), FileAccess::ReadWrite);
  EXPECT_EQ(FileLock::Try(second, RecordRange(3, 133), LockKind::Exclusive).Outcome(),
            LockOutcome::Busy);
  EXPECT_FALSE(OtherNode(Path(), RecordRange(3, 133), LockKind::Exclusive).Held());
}

TEST_F(FileLockTest, LockTheFileCannotTakeFailsWithItsError) {
  const File appendOnly(Path(), FileAccess::AppendCreate);
  const FileLock lock = FileLock::Try(appendOnly, kWholeFile, LockKind::Shared);
  EXPECT_EQ(lock.Outcome(), LockOutcome::Failed);
  EXPECT_EQ(lock.Error(), EBADF);
  try {
    FileLock::Acquire(appendOnly, kWholeFile, LockKind::Shared, 100);
    FAIL() << "a read lock on a write-only file was granted";
  } catch (const DoorError& e) {
    EXPECT_EQ(e.Number(), kBadFileNumber);
  }
  try {
    RecordRange(0, 133);
    FAIL() << "record 0 has a range";
  } catch (const DoorError& e) {
    EXPECT_EQ(e.Number(), kBadRecordNumber);
  }
}

}  // namespace
}  // namespace marlo::platform
