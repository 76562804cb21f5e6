// Checks that a shared file the door rewrites whole is whole: a bulletin as the door writes it,
// never cut off part way.
#pragma once

#include <optional>
#include <string>

namespace marlo::e2e {

// Empty when `bytes` is a whole bulletin, else what is wrong: no file, an empty file, a line
// that does not end in CR LF, no title, an entry line after the heading without the width of the
// others. `interBbs`: the inter-BBS standings rather than the top-players list.
std::string BulletinProblem(const std::optional<std::string>& bytes, bool interBbs);

// The file's bytes; nothing when it does not exist.
std::optional<std::string> ReadFileIfThere(const std::string& path);

}  // namespace marlo::e2e
