// What the benchmarks over the door's shared files have in common: a scratch directory per file
// set, files written once, flushed to disk and read once before anything is timed (so no
// write-back and no cold page cache falls into a timed run), and the timing itself.
//
// Each timed iteration is paired with a plain read of the same files, taken just before it in one
// iteration and just after it in the next, so neither of the two always finds the caches the
// other has just warmed; both are measured as processor time of the benchmark's thread (user and
// system: the kernel's copy out of the page cache counts). The reported time is the work's; the counter x_read is the
// work's time over the plain read's, both summed over the same iterations. Measured side by side
// this way, the ratio holds when other processes share the machine and stretch the wall-clock
// times of both.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace marlo::bench {

// The processor time of this thread so far, in seconds.
inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A directory under the system's temporary directory, removed when the program ends.
class ScratchRoot {
 public:
  ScratchRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marlo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The directory `name` under the scratch root, made on first use; true when it was made now.
inline bool EnterScratchDirectory(const std::string& name) {
  static ScratchRoot root;
  const std::filesystem::path directory = root.Path() / name;
  const bool made = std::filesystem::create_directory(directory);
  std::filesystem::current_path(directory);
  return made;
}

// Stops the benchmark on a file it cannot use, saying which and why.
[[noreturn]] inline void StopOnFile(const char* what, const char* path) {
  std::fprintf(stderr, "benchmark stopped: cannot %s %s: %s\n", what, path, std::strerror(errno));
  std::abort();
}

// Reads the file to its end through a 64 KiB buffer: the floor every pass over it stands on. A
// file that cannot be opened or read stops the benchmark rather than counting as read.
inline std::int64_t PlainRead(const char* path, std::vector<char>& buffer) {
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) StopOnFile("open", path);
  std::int64_t total = 0;
  ssize_t got = 0;
  while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) total += got;
  if (got < 0) StopOnFile("read", path);
  ::close(fd);
  return total;
}

// Flushes the files to disk and reads them once, so their pages are clean and cached.
inline void SettleFiles(const std::vector<const char*>& paths) {
  std::vector<char> buffer(1 << 16);
  for (const char* path : paths) {
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) StopOnFile("open", path);
    if (::fsync(fd) != 0) StopOnFile("flush", path);
    ::close(fd);
    PlainRead(path, buffer);
  }
}

// Times `work` in every iteration beside a plain read of `paths` (see the top of this file).
// `between` runs before each iteration, untimed.
template <typename Work, typename Between>
void TimeBesidePlainRead(benchmark::State& state, const std::vector<const char*>& paths, Work work,
                         Between between) {
  std::vector<char> buffer(1 << 16);
  double workSeconds = 0.0;
  double readSeconds = 0.0;
  std::int64_t bytes = 0;
  auto timedRead = [&] {
    const double start = ThreadCpuSeconds();
    for (const char* path : paths) bytes += PlainRead(path, buffer);
    return ThreadCpuSeconds() - start;
  };
  auto timedWork = [&] {
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
  };
  bool readFirst = true;
  for (auto _ : state) {
    between();
    double read = 0.0;
    double worked = 0.0;
    if (readFirst) {
      read = timedRead();
      worked = timedWork();
    } else {
      worked = timedWork();
      read = timedRead();
    }
    readFirst = !readFirst;
    readSeconds += read;
    workSeconds += worked;
    state.SetIterationTime(worked);
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["read_ms"] = iterations > 0 ? 1e3 * readSeconds / iterations : 0.0;
  state.counters["x_read"] = readSeconds > 0 ? workSeconds / readSeconds : 0.0;
  state.SetBytesProcessed(bytes);
}

template <typename Work>
void TimeBesidePlainRead(benchmark::State& state, const std::vector<const char*>& paths,
                         Work work) {
  TimeBesidePlainRead(state, paths, work, [] {});
}

}  // namespace marlo::bench
