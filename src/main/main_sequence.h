// The order of a whole visit: door start-up, the game's configuration lines, the run's settings,
// the blackout check, the title and the instructions offer, then one game after another until
// the caller stops, and the exit sequence. Every way out ends the program through DoorExit
// (unwinding as ProgramExit) or the error trap.
#pragma once

#include <string>
#include <vector>

namespace marlo::mainseq {

// args: the command line after the program name. Does not return normally.
[[noreturn]] void RunVisit(const std::vector<std::string>& args);

}  // namespace marlo::mainseq
