// Fuzzes the PCBOARD.SYS record reader and writer, for both drop-file types that read it.
#include "bbs/pcboard_sys.h"
#include "drop_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo;
  const bbs::DropFileType type = size > 0 && data[0] % 2 ? bbs::kUsersSys : bbs::kPcboardSys;
  bbs::PcboardSysRecord read{};
  fuzz::ReadWriteReread(
      fuzz::Input(data, size),
      [&](std::string_view content, bbs::CallerState& caller) {
        read = platform::RecordOf<bbs::kPcboardSysSize>(content, bbs::kPcboardSysLocation);
        // Without a caller the record is still written back and read again.
        static_cast<void>(bbs::ParsePcboardSys(read, type, caller));
      },
      [&](const bbs::CallerState& caller) {
        return platform::RecordText(bbs::FormatPcboardSys(read, caller));
      });
  return 0;
}
