// marlo-sysop web: the standings page and its JSON written into a folder a web server serves.
#pragma once

#include <string>
#include <vector>

#include "sysop/door_setup.h"

namespace marlo::sysop {

struct WebSiteReport {
  std::vector<std::string> Written;   // the paths of the files written
  std::vector<std::string> Problems;  // what in the door's files was left out, and why
};

// Reads the door's files in the working directory (under the locks the door's nodes take) and
// writes index.html and standings.json into `dir`, made when missing. Each file is replaced
// whole (a temporary file in `dir` renamed over it), so a web server never serves half a page.
WebSiteReport MakeWebSite(const std::string& dir, const DoorSetup& setup);

}  // namespace marlo::sysop
