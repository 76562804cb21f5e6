// The parts of a node's configuration file marlo-sysop needs: the BBS's name (line 2) and the
// game's lines, read by the door's own reader.
#pragma once

#include <span>
#include <string>

#include "main/config_reader.h"

namespace marlo::sysop {

struct DoorSetup {
  std::string BbsName;  // line 2, blanks at both ends removed
  mainseq::GameConfig Game;
};

// From the lines of a configuration file; fewer lines than the door reads raise DataProblem.
DoorSetup ParseDoorSetup(std::span<const std::string> lines);
// Reads and parses the file.
DoorSetup ReadDoorSetup(const std::string& path);

}  // namespace marlo::sysop
