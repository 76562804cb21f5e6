/*
 * Sets the open file's length with ftruncate on its descriptor, so it stays the same file that
 * other nodes hold locked.
 */
#include "platform/file_truncate.h"

#include <cerrno>

#include <unistd.h>

#include "platform/error.h"

namespace marlo::platform {

void TruncateFile(File& file, std::int64_t size) {
  if (::ftruncate(file.Fd(), static_cast<off_t>(size)) != 0) RaiseSystemError(errno, file.Path());
}

}  // namespace marlo::platform
