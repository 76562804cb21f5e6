// The door's files. Names are opened as written; when a name does not exist as written, each
// missing part of it is replaced by the entry of its directory whose name matches ignoring case,
// because BBSes write drop files in any case and the door names its own files in upper case. A
// file that exists nowhere is created under the name as written.
//
// Every failure raises through RaiseSystemError with the errno of the failed call (53 for a
// missing file, 76 for a missing directory, 61 for a full disk ...). Files are opened for one
// piece of work and closed when their File goes away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_codec.h"

namespace marlo::platform {

// The name to open for `path` (see above); the name as written when nothing matches.
std::string ResolveFileName(std::string_view path);

// Whether the file exists (anything but a directory), under any case.
bool FileExists(std::string_view path);
// Bytes in the file; raises when it is missing.
std::int64_t FileSize(std::string_view path);
// Deletes the file; raises 53 when it is missing.
void RemoveFile(std::string_view path);
// Deletes the file when it exists; true when it did.
bool RemoveFileIfExists(std::string_view path);
// Permission bits as chmod takes them: "0640".
std::string ModeText(unsigned mode);

enum class FileAccess {
  Read,             // must exist
  ReadWrite,        // must exist
  ReadWriteCreate,  // created empty when missing
  AppendCreate,     // every write goes to the end; created empty when missing
};

class File {
 public:
  File(std::string_view path, FileAccess access);
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  int Fd() const { return fd_; }
  // The name the file was opened under (after matching the case).
  const std::string& Path() const { return path_; }
  std::int64_t Size() const;
  // Whether the name it was opened under still leads to this open file: false once another
  // process has deleted the file or put another one in its place.
  bool StillNamed() const;

  // Reads exactly into.size() bytes at offset; fewer bytes in the file raise 62 (input past end).
  void ReadAt(std::int64_t offset, std::span<Byte> into) const;
  // Reads up to into.size() bytes at offset; returns how many there were.
  std::size_t ReadSomeAt(std::int64_t offset, std::span<Byte> into) const;
  void WriteAt(std::int64_t offset, std::span<const Byte> bytes);
  // Writes at the end (AppendCreate) or at the current position.
  void Write(std::string_view bytes);
  // Closes now and raises when the system reports a failure; the destructor closes silently.
  void Close();

 private:
  int fd_ = -1;
  std::string path_;
};

// Fixed-size records numbered from 1: record n of size s lies at (n - 1) x s. A number below 1
// raises 63 (bad record number).
std::int64_t RecordOffset(std::int64_t number, std::size_t recordSize);
std::int64_t RecordCount(const File& file, std::size_t recordSize);
// RecordCount of a file the door reads whole, which may hold at most maxRecords records (what:
// what the records are, "players"): a larger file raises 7 (out of memory) naming the file and
// the limit, before any of it is read, so no file can make the door's memory grow with it.
std::int64_t RecordCountWithin(const File& file, std::size_t recordSize, std::int64_t maxRecords,
                               std::string_view what);
// A record that is not wholly in the file raises 62.
void ReadRecord(const File& file, std::int64_t number, std::span<Byte> record);
void WriteRecord(File& file, std::int64_t number, std::span<const Byte> record);

// Text files: lines end in CR LF or LF alone; the last line may have no end. A line longer than
// kMaxLineLength is cut to it (the rest of that line is skipped), so no file can make the door
// hold an unbounded line.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;
// The most a whole-file read takes in (the configuration file, MARLO.INS, MARLO.T10, the hall of
// fame): a larger file raises 7 (out of memory) naming it, before any of it is read.
inline constexpr std::size_t kMaxWholeFile = 1024 * 1024;

// Reads a text file line by line; it may stay open across several steps (the configuration file).
class TextReader {
 public:
  explicit TextReader(std::string_view path);
  // The next line without its end; false when there are no more lines.
  bool ReadLine(std::string& line);
  bool AtEnd();
  const std::string& Path() const { return file_.Path(); }
  std::int64_t Size() const { return file_.Size(); }

 private:
  bool Fill();

  File file_;
  std::int64_t offset_ = 0;
  std::vector<Byte> buffer_;
  std::size_t head_ = 0;
  std::size_t tail_ = 0;
  bool endOfFile_ = false;
};

// Every line of a text file (at most kMaxWholeFile bytes of lines).
std::vector<std::string> ReadTextLines(std::string_view path);
// The whole file as it is.
std::string ReadWholeFile(std::string_view path);

// Replaces the file's content in one step: a temporary file in the same directory is written,
// flushed to disk and renamed over the old one, so a crash or a full disk never leaves a
// half-written file. An existing file keeps its permission bits. Temporary files of the same
// name left by a process that no longer runs (killed before its rename) are removed. A symbolic
// link stays as it is: the file it leads to is replaced, in that file's directory. Where the door
// may not make a file in that directory, the file is rewritten in place under an exclusive lock
// instead, unless the file's readers must never see it half written (a web page a server serves
// at any moment): then that is an error. A caller that holds the file's exclusive lock gives its
// open file for that.
enum class InPlaceRewrite { Allowed, Refused };
void ReplaceFile(std::string_view path, std::string_view contents,
                 InPlaceRewrite inPlace = InPlaceRewrite::Allowed,
                 File* heldExclusively = nullptr);
// Appends bytes (one write on a descriptor opened for appending, so what several nodes append at
// once never interleaves); creates the file when it is missing.
void AppendToFile(std::string_view path, std::string_view bytes);
// Appends text and CR LF.
void AppendLine(std::string_view path, std::string_view line);

}  // namespace marlo::platform
