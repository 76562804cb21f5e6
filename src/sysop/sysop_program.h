// marlo-sysop: runs one command line and turns every failure into a message on the error stream
// and the exit status of the rule in exit_status.h.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace marlo::sysop {

int RunSysop(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace marlo::sysop
