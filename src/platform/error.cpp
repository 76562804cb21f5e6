#include "platform/error.h"

#include <cerrno>
#include <cstring>

namespace marlo::platform {

DoorError::DoorError(int number, int location, std::string detail, const char* file)
    : number_(number), location_(location), detail_(std::move(detail)), file_(file) {
  what_ = std::string(ErrorText(number)) + " (error " + std::to_string(number) + " at " + file +
          ":" + std::to_string(location) + ")";
  if (!detail_.empty()) what_ += ": " + detail_;
}

void RaiseError(int number, std::string detail, int location, SourcePlace where) {
  throw DoorError(number, location != 0 ? location : static_cast<int>(where.line()),
                  std::move(detail), where.file_name());
}

namespace {

std::string WithReason(std::string detail, int errnoValue) {
  if (!detail.empty()) detail += ": ";
  return detail + std::strerror(errnoValue);
}

}  // namespace

void RaiseSystemError(int errnoValue, std::string detail, int location, SourcePlace where) {
  RaiseError(ErrorNumberForErrno(errnoValue), WithReason(std::move(detail), errnoValue), location,
             where);
}

void RaiseSystemErrorAs(int number, int errnoValue, std::string detail, SourcePlace where) {
  RaiseError(number, WithReason(std::move(detail), errnoValue), 0, where);
}

int ErrorNumberForErrno(int errnoValue) noexcept {
  switch (errnoValue) {
    case ENOENT:
      return kFileNotFound;
    case EACCES:
    case EPERM:
    case EAGAIN:
    case ETIMEDOUT:
    case EDEADLK:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EIO:
      return kDeviceIoError;
    case ENOTDIR:
      return kPathNotFound;
    case EBADF:
      return kBadFileNumber;
    case EEXIST:
      return kFileAlreadyExists;
    case ENAMETOOLONG:
      return kBadFileName;
    case ENOMEM:
      return kOutOfMemory;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    default:
      return kPathFileAccessError;
  }
}

const char* ErrorText(int number) noexcept {
  switch (number) {
    case 5:
      return "Illegal Function Call";
    case 6:
      return "Overflow";
    case 7:
      return "Out of Memory";
    case 9:
      return "Subscript out of range";
    case 11:
      return "Division by Zero";
    case 24:
      return "Device Timeout";
    case 52:
      return "Bad File Number";
    case 53:
      return "File not found";
    case 54:
      return "Bad File Mode";
    case 55:
      return "File already OPEN";
    case 57:
      return "Device I/O Error";
    case 58:
      return "File Already Exists";
    case 61:
      return "Disk Full";
    case 62:
      return "Input Past End";
    case 63:
      return "Bad record number";
    case 64:
      return "Bad file name";
    case 68:
      return "Device unavailable";
    case 70:
      return "Permission denied";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    default:
      return "Undefined error";
  }
}

}  // namespace marlo::platform
