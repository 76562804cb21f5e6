// The door's one failure type. Every failure anywhere is raised as a DoorError carrying the
// error number of the door's error table and the place it happened; one handler at the top of
// the program turns it into the error report. Ending the visit on purpose is not a failure: it
// unwinds as a ProgramExit carrying the process exit status.
#pragma once

#include <exception>
#include <string>

namespace marlo::platform {

// Error numbers of the door's error table.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kDeviceTimeout = 24,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

class DoorError : public std::exception {
 public:
  // location: the number logged in HINGES.ERR ("in Line N"). Readers pass their fixed numbers;
  // elsewhere it is the source line of the raise.
  DoorError(int number, int location, std::string detail, const char* file);
  int Number() const noexcept { return number_; }
  int Location() const noexcept { return location_; }
  const std::string& Detail() const noexcept { return detail_; }
  const char* File() const noexcept { return file_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int number_;
  int location_;
  std::string detail_;
  const char* file_;
  std::string what_;
};

// Where a raise happened. clang 14 has no std::source_location over libstdc++ 12, so the
// builtins that both compilers know stand in for it.
struct SourcePlace {
  static constexpr SourcePlace current(const char* file = __builtin_FILE(),
                                       int line = __builtin_LINE()) noexcept {
    return SourcePlace{file, line};
  }
  constexpr int line() const noexcept { return Line; }
  constexpr const char* file_name() const noexcept { return File; }
  const char* File;
  int Line;
};

// The one way to raise a failure. location 0 takes the caller's source line.
[[noreturn]] void RaiseError(int number, std::string detail = {}, int location = 0,
                             SourcePlace where = SourcePlace::current());

// A failed system call: the errno is mapped to its error number by kind, and the system's own
// reason is added to the detail ("MARLO.USR: Permission denied"). detail names what failed: the
// file as the door opened it, the line, the call.
[[noreturn]] void RaiseSystemError(int errnoValue, std::string detail = {}, int location = 0,
                                   SourcePlace where = SourcePlace::current());
// The same with an error number of its own for the errno (a missing folder is 76, not 53).
[[noreturn]] void RaiseSystemErrorAs(int number, int errnoValue, std::string detail,
                                     SourcePlace where = SourcePlace::current());

// ENOENT 53, EACCES/EPERM/EAGAIN/EWOULDBLOCK (a lock not granted) 70, ENOSPC 61, EIO 57,
// ENOTDIR 76, EBADF 52, EEXIST 58, ENAMETOOLONG 64, ENOMEM 7, ENXIO/ENODEV 68, anything else 75.
int ErrorNumberForErrno(int errnoValue) noexcept;

// The error table's text for a number ("File not found"); "Undefined error" when unknown.
const char* ErrorText(int number) noexcept;

// Unwinds the whole program with an exit status (the visit ended on purpose: DoorExit, the
// configuration errors with their own messages). Caught once at the top of main.
struct ProgramExit {
  int Code;
};

}  // namespace marlo::platform
