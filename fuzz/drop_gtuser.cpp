// Fuzzes the GTUSER.BBS reader (the door never writes the file back).
#include "bbs/drop_formats.h"
#include "drop_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo;
  bbs::CallerState caller;
  try {
    bbs::ParseGtuserBbs(fuzz::Input(data, size), fuzz::kFuzzNow, caller);
  } catch (const platform::DoorError&) {
  }
  return 0;
}
