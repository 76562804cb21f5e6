// Fuzzes the DORINFOx.DEF reader and writer.
#include "bbs/drop_formats.h"
#include "drop_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo;
  fuzz::ReadWriteReread(
      fuzz::Input(data, size),
      [](std::string_view content, bbs::CallerState& caller) {
        bbs::ParseDorinfoDef(content, fuzz::kFuzzNow, caller);
      },
      [](const bbs::CallerState& caller) { return bbs::FormatDorinfoDef(caller); });
  return 0;
}
