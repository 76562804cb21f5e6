// Fuzzes the PCBoard user-file record reader and writer.
#include <algorithm>

#include "bbs/pcboard_user.h"
#include "drop_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo;
  const bbs::DropFileType type = size > 0 && data[0] % 2 ? bbs::kUsersSys : bbs::kPcboardSys;
  bbs::PcbUserRecord read{};
  fuzz::ReadWriteReread(
      fuzz::Input(data, size),
      [&](std::string_view content, bbs::CallerState& caller) {
        std::string padded(content.substr(0, bbs::kPcbUserRecordSize));
        padded.resize(bbs::kPcbUserRecordSize, ' ');
        read = platform::RecordOf<bbs::kPcbUserRecordSize>(padded, 0);
        bbs::ParsePcbUserRecord(read, type, caller);
      },
      [&](const bbs::CallerState& caller) {
        return platform::RecordText(bbs::FormatPcbUserRecord(read, caller));
      });
  return 0;
}
