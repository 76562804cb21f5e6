// The game's part of the configuration file, lines 5 to 37, read on from where door start-up
// stopped. A local visit opens no configuration file at start-up; the game then reads the named
// file itself when it exists (skipping the lines door start-up would have read), and runs with
// the defaults of every line when it does not.
#pragma once

#include "main/config_reader.h"

namespace marlo::mainseq {

// Reads lines 5 to 37 and closes the file. A file with fewer lines is a failure (error trap).
GameConfig ReadGameConfig();

}  // namespace marlo::mainseq
