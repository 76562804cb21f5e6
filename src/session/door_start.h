// Door start-up: the first thing a visit runs. It reads the command line, sets up a local visit
// or reads the configuration file's first lines and the BBS's drop file into the caller state,
// draws the status line once and opens the line to the caller.
#pragma once

#include <string>
#include <vector>

namespace marlo::session {

// args: the words after the program name. Ends the program itself (ProgramExit) on the start-up
// errors that have their own messages; any other failure is raised to the error trap.
void DoorStart(const std::vector<std::string>& args);

// Whether this run's command line holds the word LOCAL (a local visit).
bool LocalCommandLine();

// Forgets the stored command line, as at program start.
void ForgetCommandLine();

}  // namespace marlo::session
