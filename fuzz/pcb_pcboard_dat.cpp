// Fuzzes the PCBOARD.DAT reader.
#include "bbs/pcboard_dat.h"
#include "drop_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo;
  bbs::CallerState caller;
  try {
    bbs::ParsePcboardDat(fuzz::Input(data, size), caller);
  } catch (const platform::DoorError&) {
  }
  return 0;
}
