// marlo-sysop: runs one command line and turns every failure into a message on the error stream
// and an exit status (0 done, 1 bad command line or input, 2 a file could not be read or
// written).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace marlo::sysop {

inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitFileFailure = 2;

int RunSysop(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace marlo::sysop
