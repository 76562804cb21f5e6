#include "bbs/pcboard_dat.h"

#include "bbs/drop_text.h"
#include "platform/error.h"

namespace marlo::bbs {

void ParsePcboardDat(std::string_view content, CallerState& caller, int location) {
  const std::vector<std::string> lines = SplitDropLines(content, kPcboardDatLines);
  if (lines.size() < static_cast<std::size_t>(kPcboardDatLines)) {
    platform::RaiseError(platform::kInputPastEnd,
                         "PCBOARD.DAT has " + std::to_string(lines.size()) + " lines", location);
  }
  caller.PcbUsersPath = DropLine(lines, 29);
  caller.CallerLogBase = DropLine(lines, 30);
  // Line 78 at -1 would turn a blank sysop flag into "X", but a blank flag is stored empty, so
  // the line never has an effect and is not used.
  caller.RecordLocking = DropLine(lines, 90) == "-1" ? 1 : 0;
}

}  // namespace marlo::bbs
