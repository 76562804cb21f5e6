// Cutting a file to a length, for the rewrites that must stay in the file other nodes have open
// and locked (a file renamed over it would leave their locks on the old one).
#pragma once

#include <cstdint>

#include "platform/files.h"

namespace marlo::platform {

// The file keeps its first `size` bytes; raises with the errno on failure.
void TruncateFile(File& file, std::int64_t size);

}  // namespace marlo::platform
