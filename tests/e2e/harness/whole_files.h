// Checks that a shared file the door rewrites whole is whole: a bulletin as the door writes it,
// never cut off part way.
#pragma once

#include <string>

namespace marlo::e2e {

// Empty when `bytes` is a whole bulletin (or no file at all), else what is wrong: every line
// ends in CR LF, the title is there, and every entry line after the heading has the width of
// the others. `interBbs`: the inter-BBS standings rather than the top-players list.
std::string BulletinProblem(const std::string& bytes, bool interBbs);

// The file's bytes, empty when it does not exist.
std::string ReadFileOrEmpty(const std::string& path);

}  // namespace marlo::e2e
