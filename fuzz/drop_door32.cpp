// Fuzzes the DOOR32.SYS reader and the choice of the caller's line from it. The reader refuses
// nothing (numbers are kept to their fields), a DOOR32.SYS never makes a local visit, and the
// line it names is standard input and output or a descriptor above 0.
#include <cstdlib>

#include "bbs/caller_line_choice.h"
#include "bbs/drop_formats.h"
#include "drop_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo;
  bbs::CallerState caller;
  bbs::ParseDoor32Sys(fuzz::Input(data, size), fuzz::kFuzzNow, caller);
  if (caller.DropFileType != bbs::kDoor32Sys || caller.NodeNumber < 1) std::abort();
  const bbs::CallerLineChoice choice = bbs::ChooseCallerLine(std::nullopt, caller);
  if (choice.Local || !choice.Line) std::abort();
  const platform::LineSetting& line = *choice.Line;
  switch (line.Kind) {
    case platform::LineKind::Stdio:
      break;
    case platform::LineKind::Telnet:
    case platform::LineKind::Descriptor:
      if (line.Fd <= 0) std::abort();
      break;
    default:
      std::abort();
  }
  return 0;
}
