#include "sysop/door_setup.h"

#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text_field.h"

namespace marlo::sysop {

DoorSetup ParseDoorSetup(std::span<const std::string> lines) {
  constexpr std::size_t kHeadLines = 4;
  if (lines.size() < kHeadLines) {
    platform::RaiseError(platform::kInputPastEnd, "configuration file has too few lines");
  }
  DoorSetup setup;
  setup.BbsName = std::string(platform::Trim(lines[1]));
  std::size_t first = kHeadLines;
  // A GTUSER.BBS drop file has the port and node lines after line 4, when the file goes on.
  if (platform::UpperCase(platform::Trim(lines[0])).ends_with("GTUSER.BBS")) {
    first = std::min(lines.size(), kHeadLines + 2);
  }
  setup.Game = mainseq::ParseGameConfig(lines.subspan(first));
  return setup;
}

DoorSetup ReadDoorSetup(const std::string& path) {
  const std::vector<std::string> lines = platform::ReadTextLines(path);
  return ParseDoorSetup(lines);
}

}  // namespace marlo::sysop
