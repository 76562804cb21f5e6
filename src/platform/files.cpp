#include "platform/files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/file_lock.h"
#include "platform/text_field.h"

namespace marlo::platform {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `directory` named `name` ignoring case; when several match, the first in byte
// order, so the choice does not depend on the order the directory lists them in.
std::string MatchInDirectory(const std::string& directory, std::string_view name) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (SameIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  closedir(dir);
  return best;
}

std::string Join(const std::string& directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  if (directory.back() == '/') return directory + std::string(name);
  return directory + "/" + std::string(name);
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// What a file that is no regular file is, for the message that refuses it.
const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

[[noreturn]] void RaiseNotRegular(const std::string& path, mode_t mode) {
  RaiseError(kBadFileMode, path + ": is " + KindOfFile(mode) + ", not a regular file");
}

// A missing file whose directory is missing too is "path not found", as the door has always
// reported it. A FIFO without a reader refuses to be opened for writing without blocking
// (ENXIO), a folder to be opened for writing at all (EISDIR): neither is a regular file, and
// the error says so.
[[noreturn]] void RaiseOpenError(int error, const std::string& path) {
  if (error == ENOENT && !Exists(DirectoryOf(path))) RaiseSystemErrorAs(kPathNotFound, error, path);
  struct stat st {};
  if ((error == ENXIO || error == EISDIR) && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    RaiseNotRegular(path, st.st_mode);
  RaiseSystemError(error, path);
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseSystemError(n < 0 ? errno : ENOSPC, path);
    done += static_cast<std::size_t>(n);
  }
}

// The temporary file name ReplaceFile writes `base` through, for a process and an attempt.
std::string TemporaryName(const std::string& base, long pid, int attempt) {
  return "." + base + "." + std::to_string(pid) + "." + std::to_string(attempt) + ".tmp";
}

// The process id in a temporary name of `base` (".BASE.<pid>.<attempt>.tmp"), or 0.
long TemporaryOwner(std::string_view name, const std::string& base) {
  const std::string head = "." + base + ".";
  if (!name.starts_with(head) || !name.ends_with(".tmp")) return 0;
  name = name.substr(head.size(), name.size() - head.size() - 4);
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot > 9) return 0;
  long pid = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i == dot) continue;
    if (name[i] < '0' || name[i] > '9') return 0;
    if (i < dot) pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// A node killed between writing its temporary file and renaming it leaves the file behind.
// Those of `base` whose process no longer runs are removed, so they do not pile up.
void RemoveStaleTemporaries(const std::string& directory, const std::string& base) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const long pid = TemporaryOwner(entry->d_name, base);
    if (pid > 0 && pid != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      unlink(Join(directory, entry->d_name).c_str());
  }
  closedir(dir);
}

// The file `path` finally leads to: each symbolic link on the way followed, a relative one from
// the link's own directory. A name that is no link (or leads nowhere yet) is itself.
std::string FinalLinkTarget(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the kernel allows before ELOOP
  std::string current = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    const auto length = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX);
    std::string target(length + 1, '\0');
    const ssize_t n = readlink(current.c_str(), target.data(), target.size());
    if (n < 0) RaiseSystemError(errno, current);
    target.resize(static_cast<std::size_t>(n));
    current = target.starts_with('/') ? target : Join(DirectoryOf(current), target);
  }
  RaiseSystemError(ELOOP, path);
}

// The door may not make a file in the folder of the file it rewrites (a BBS's drop-file folder
// that only the BBS may write in): the file is rewritten where it stands instead, under an
// exclusive lock so two nodes never mix their texts, then cut to its new length. A caller that
// holds the file's exclusive lock already gives its open file, which is written without another.
void RewriteInPlace(const std::string& target, std::string_view contents, File* held) {
  std::optional<File> own;
  FileLock lock;
  if (held == nullptr) {
    own.emplace(target, FileAccess::ReadWriteCreate);
    lock = FileLock::Acquire(*own, kWholeFile, LockKind::Exclusive);
  }
  File& file = held != nullptr ? *held : *own;
  file.WriteAt(0, std::span(reinterpret_cast<const Byte*>(contents.data()), contents.size()));
  if (ftruncate(file.Fd(), static_cast<off_t>(contents.size())) != 0)
    RaiseSystemError(errno, target);
  if (fsync(file.Fd()) != 0) RaiseSystemError(errno, target);
}

}  // namespace

std::string ResolveFileName(std::string_view path) {
  std::string written(path);
  if (written.empty() || Exists(written)) return written;
  std::string resolved = written.front() == '/' ? "/" : "";
  std::size_t at = 0;
  while (at < written.size()) {
    std::size_t end = written.find('/', at);
    if (end == std::string::npos) end = written.size();
    const std::string_view part = std::string_view(written).substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    std::string next = Join(resolved, part);
    if (part != "." && part != ".." && !Exists(next)) {
      const std::string match = MatchInDirectory(resolved, part);
      if (match.empty()) {  // nothing like it: the rest stays as written
        next += written.substr(std::min(end, written.size()));
        return next;
      }
      next = Join(resolved, match);
    }
    resolved = std::move(next);
  }
  if (written.back() == '/') resolved += '/';
  return resolved;
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return stat(ResolveFileName(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::int64_t FileSize(std::string_view path) {
  const std::string resolved = ResolveFileName(path);
  struct stat st {};
  if (stat(resolved.c_str(), &st) != 0) RaiseOpenError(errno, resolved);
  return st.st_size;
}

void RemoveFile(std::string_view path) {
  const std::string resolved = ResolveFileName(path);
  if (unlink(resolved.c_str()) != 0) RaiseOpenError(errno, resolved);
}

bool RemoveFileIfExists(std::string_view path) {
  const std::string resolved = ResolveFileName(path);
  if (unlink(resolved.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  RaiseSystemError(errno, resolved);
}

File::File(std::string_view path, FileAccess access) : path_(ResolveFileName(path)) {
  int flags = O_CLOEXEC;
  switch (access) {
    case FileAccess::Read:
      flags |= O_RDONLY;
      break;
    case FileAccess::ReadWrite:
      flags |= O_RDWR;
      break;
    case FileAccess::ReadWriteCreate:
      flags |= O_RDWR | O_CREAT;
      break;
    case FileAccess::AppendCreate:
      flags |= O_WRONLY | O_APPEND | O_CREAT;
      break;
  }
  // Opened without waiting, so that a FIFO or a device in the file's place cannot hold the door
  // in open(); then refused unless it is a regular file, and only then made blocking again.
  fd_ = open(path_.c_str(), flags | O_NONBLOCK, 0666);
  if (fd_ < 0) RaiseOpenError(errno, path_);
  struct stat st {};
  const int error = fstat(fd_, &st) != 0 ? errno : 0;
  const int status = error == 0 ? fcntl(fd_, F_GETFL) : -1;
  if (error != 0 || !S_ISREG(st.st_mode) || status == -1 ||
      fcntl(fd_, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int failure = error != 0 ? error : errno;
    close(fd_);
    fd_ = -1;
    if (error == 0 && !S_ISREG(st.st_mode)) RaiseNotRegular(path_, st.st_mode);
    RaiseSystemError(failure, path_);
  }
}

File::~File() {
  if (fd_ >= 0) close(fd_);
}

File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

std::int64_t File::Size() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) RaiseSystemError(errno, path_);
  return st.st_size;
}

bool File::StillNamed() const {
  struct stat open {};
  if (fstat(fd_, &open) != 0) RaiseSystemError(errno, path_);
  struct stat named {};
  if (stat(path_.c_str(), &named) != 0) {
    if (errno == ENOENT) return false;
    RaiseSystemError(errno, path_);
  }
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::size_t File::ReadSomeAt(std::int64_t offset, std::span<Byte> into) const {
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t n = pread(fd_, into.data() + done, into.size() - done,
                            static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseSystemError(errno, path_);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void File::ReadAt(std::int64_t offset, std::span<Byte> into) const {
  if (ReadSomeAt(offset, into) != into.size()) RaiseError(kInputPastEnd, path_);
}

void File::WriteAt(std::int64_t offset, std::span<const Byte> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseSystemError(n < 0 ? errno : ENOSPC, path_);
    done += static_cast<std::size_t>(n);
  }
}

void File::Write(std::string_view bytes) { WriteAll(fd_, bytes, path_); }

void File::Close() {
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && close(fd) != 0 && errno != EINTR) RaiseSystemError(errno, path_);
}

std::int64_t RecordOffset(std::int64_t number, std::size_t recordSize) {
  const auto size = static_cast<std::int64_t>(recordSize);
  if (number < 1 || (size > 0 && number - 1 > LLONG_MAX / size))
    RaiseError(kBadRecordNumber, "record " + std::to_string(number));
  return (number - 1) * size;
}

std::int64_t RecordCount(const File& file, std::size_t recordSize) {
  return file.Size() / static_cast<std::int64_t>(recordSize);
}

std::string ModeText(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode & 07777u);
  return text;
}

std::int64_t RecordCountWithin(const File& file, std::size_t recordSize, std::int64_t maxRecords,
                               std::string_view what) {
  const std::int64_t records = RecordCount(file, recordSize);
  if (records > maxRecords)
    RaiseError(kOutOfMemory, file.Path() + ": holds " + std::to_string(records) + " " +
                                 std::string(what) + ", more than the " +
                                 std::to_string(maxRecords) + " the door reads");
  return records;
}

void ReadRecord(const File& file, std::int64_t number, std::span<Byte> record) {
  file.ReadAt(RecordOffset(number, record.size()), record);
}

void WriteRecord(File& file, std::int64_t number, std::span<const Byte> record) {
  file.WriteAt(RecordOffset(number, record.size()), record);
}

TextReader::TextReader(std::string_view path) : file_(path, FileAccess::Read) {}

bool TextReader::Fill() {
  if (endOfFile_) return false;
  if (head_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(head_));
    tail_ -= head_;
    head_ = 0;
  }
  constexpr std::size_t kChunk = 16 * 1024;
  buffer_.resize(tail_ + kChunk);
  const std::size_t n = file_.ReadSomeAt(offset_, std::span(buffer_).subspan(tail_, kChunk));
  offset_ += static_cast<std::int64_t>(n);
  tail_ += n;
  if (n == 0) endOfFile_ = true;
  return n > 0;
}

bool TextReader::AtEnd() { return head_ == tail_ && !Fill(); }

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  bool cut = false;
  for (;;) {
    std::size_t lf = head_;
    while (lf < tail_ && buffer_[lf] != '\n') ++lf;
    const std::size_t room = kMaxLineLength - std::min(kMaxLineLength, line.size());
    const std::size_t take = std::min(lf - head_, room);
    line.append(buffer_.begin() + static_cast<std::ptrdiff_t>(head_),
                buffer_.begin() + static_cast<std::ptrdiff_t>(head_ + take));
    cut = cut || take < lf - head_;
    if (lf < tail_) {
      head_ = lf + 1;
      break;
    }
    head_ = tail_;
    if (!Fill()) break;  // the last line has no end
  }
  // The CR of a CR LF, or the CR that ends a file whose last CR LF lost its LF.
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

namespace {

// A file read whole must be no larger than kMaxWholeFile; it may still grow while it is read.
void CheckWholeFileSize(std::int64_t size, const std::string& path) {
  if (size > static_cast<std::int64_t>(kMaxWholeFile))
    RaiseError(kOutOfMemory, path + ": larger than the " + std::to_string(kMaxWholeFile) +
                                 " bytes the door reads of such a file");
}

}  // namespace

std::vector<std::string> ReadTextLines(std::string_view path) {
  TextReader reader(path);
  CheckWholeFileSize(reader.Size(), reader.Path());
  std::vector<std::string> lines;
  std::size_t total = 0;
  std::string line;
  while (reader.ReadLine(line)) {
    total += line.size() + 1;
    CheckWholeFileSize(static_cast<std::int64_t>(total), reader.Path());
    lines.push_back(line);
  }
  return lines;
}

std::string ReadWholeFile(std::string_view path) {
  const File file(path, FileAccess::Read);
  CheckWholeFileSize(file.Size(), file.Path());
  std::string contents;
  std::int64_t offset = 0;
  Byte chunk[16 * 1024];
  for (;;) {
    const std::size_t n = file.ReadSomeAt(offset, chunk);
    if (n == 0) break;
    CheckWholeFileSize(static_cast<std::int64_t>(contents.size() + n), file.Path());
    contents.append(reinterpret_cast<const char*>(chunk), n);
    offset += static_cast<std::int64_t>(n);
  }
  return contents;
}

void ReplaceFile(std::string_view path, std::string_view contents, InPlaceRewrite inPlace,
                 File* heldExclusively) {
  // A link (a BBS's drop file linked into the node's folder, a bulletin linked into the BBS's
  // text folder) stays a link: the file it leads to is the one replaced.
  const std::string target = FinalLinkTarget(ResolveFileName(path));
  if (struct stat st{}; stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    RaiseNotRegular(target, st.st_mode);
  const std::string directory = DirectoryOf(target);
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  RemoveStaleTemporaries(directory, base);
  // A hidden name of our own, created exclusively, so the umask applies as to any new file.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = Join(directory, TemporaryName(base, getpid(), attempt));
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM) && inPlace == InPlaceRewrite::Allowed) {
      return RewriteInPlace(target, contents, heldExclusively);
    }
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) RaiseOpenError(errno, target);
  }
  try {
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && fchmod(fd, old.st_mode & 07777) != 0)
      RaiseSystemError(errno, target);
    WriteAll(fd, contents, target);
    if (fsync(fd) != 0) RaiseSystemError(errno, target);
    const int closed = close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) RaiseSystemError(errno, target);
    if (rename(temp.c_str(), target.c_str()) != 0) RaiseSystemError(errno, target);
  } catch (...) {
    if (fd >= 0) close(fd);
    unlink(temp.c_str());
    throw;
  }
  // The rename itself reaches the disk with the directory.
  const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

void AppendToFile(std::string_view path, std::string_view bytes) {
  File file(path, FileAccess::AppendCreate);
  file.Write(bytes);
  file.Close();
}

void AppendLine(std::string_view path, std::string_view line) {
  std::string text(line);
  text += kCrLf;
  AppendToFile(path, text);
}

}  // namespace marlo::platform
