#include "door/error_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/error.h"

namespace marlo::door {
namespace {

// A number as the log has always written it: a blank where a minus sign would stand, and a
// blank after it.
std::string LogNumber(int value) {
  std::string text = value < 0 ? "" : " ";
  text += std::to_string(value);
  text += ' ';
  return text;
}

}  // namespace

std::string FormatErrorLogLine(int errorNumber, int location, const platform::ClockTime& when) {
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, " ON %02d-%02d-%04d AT %02d:%02d:%02d", when.Month, when.Day,
                when.Year, when.Hour, when.Minute, when.Second);
  return "Hinges: ERROR # " + LogNumber(errorNumber) + " in Line" + LogNumber(location) + stamp;
}

void AppendErrorLogLine(std::string_view line, const char* path) {
  std::string record(line);
  record += "\r\n";
  int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) platform::RaiseSystemError(errno, path);
  std::size_t done = 0;
  while (done < record.size()) {
    ssize_t n = ::write(fd, record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      platform::RaiseSystemError(error, path);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && errno != EINTR) platform::RaiseSystemError(errno, path);
}

}  // namespace marlo::door
