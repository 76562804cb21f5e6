#include "sysop/locked_file.h"

#include <unistd.h>

#include <cerrno>

#include "platform/error.h"
#include "platform/file_truncate.h"

namespace marlo::sysop {

std::vector<platform::Byte> ReadAllBytes(const platform::File& file) {
  std::vector<platform::Byte> bytes(static_cast<std::size_t>(file.Size()));
  file.ReadAt(0, bytes);
  return bytes;
}

void SyncFile(const platform::File& file) {
  if (::fsync(file.Fd()) != 0) platform::RaiseSystemError(errno, file.Path());
}

void RewriteFile(platform::File& file, std::span<const platform::Byte> bytes) {
  if (!bytes.empty()) file.WriteAt(0, bytes);
  platform::TruncateFile(file, static_cast<std::int64_t>(bytes.size()));
}

}  // namespace marlo::sysop
