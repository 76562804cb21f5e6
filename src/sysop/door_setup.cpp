#include "sysop/door_setup.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/text_field.h"
#include "sysop/exit_status.h"

namespace marlo::sysop {

DoorSetup ParseDoorSetup(std::span<const std::string> lines) {
  constexpr std::size_t kHeadLines = 4;
  std::size_t first = kHeadLines;
  // A GTUSER.BBS drop file has the port and node lines after line 4.
  if (!lines.empty() && platform::UpperCase(platform::Trim(lines[0])).ends_with("GTUSER.BBS")) {
    first = kHeadLines + 2;
  }
  const std::size_t needed = first + mainseq::kGameConfigLineCount;
  if (lines.size() < needed) {
    RaiseDataProblem("the configuration file has " + std::to_string(lines.size()) +
                     " lines, the door reads " + std::to_string(needed) +
                     " ('marlo-sysop check' shows them)");
  }
  DoorSetup setup;
  setup.BbsName = std::string(platform::Trim(lines[1]));
  setup.Game = mainseq::ParseGameConfig(lines.subspan(first));
  return setup;
}

DoorSetup ReadDoorSetup(const std::string& path) {
  const std::vector<std::string> lines = platform::ReadTextLines(path);
  return ParseDoorSetup(lines);
}

}  // namespace marlo::sysop
