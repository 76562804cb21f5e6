// `marlo --help` (or -h) and `marlo --version`: what the door says about itself when those are its
// one argument. Any other command line is a visit, as BBSes start it; these two never open a file
// (HINGES.ERR included) nor touch the terminal.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace marlo::mainseq {

// The text to print for a command line that asks for the help or the version; nullopt for every
// other command line (args: the words after the program name).
std::optional<std::string> DoorInformationRequest(const std::vector<std::string>& args);

}  // namespace marlo::mainseq
