// Fuzzes the USERS.SYS reader and writer in both record lengths.
#include "bbs/pcboard_users_sys.h"
#include "drop_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlo;
  const bool hangUp = size > 1 && data[1] % 2;
  bbs::UsersSysRecord read{};
  fuzz::ReadWriteReread(
      fuzz::Input(data, size),
      [&](std::string_view content, bbs::CallerState& caller) {
        read = bbs::UsersSysRecordOf(content);
        bbs::ParseUsersSys(read, caller);
      },
      [&](bbs::CallerState caller) {
        caller.HangUp = hangUp ? 1 : 0;
        return bbs::FormatUsersSys(read, caller, fuzz::kFuzzNow);
      });
  return 0;
}
