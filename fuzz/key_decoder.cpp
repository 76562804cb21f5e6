// Keys come from whatever the sysop's terminal sends: decoding must always make progress, never
// take more than it was given, and give only one-byte keys or a zero byte and a scan code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using marlo::platform::KeyMatch;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const marlo::platform::KeyDecode waiting = marlo::platform::DecodeKey(rest, 0);
    if (waiting.Match == KeyMatch::Partial && waiting.Length != 0) std::abort();
    // After the escape time nothing is left waiting.
    const marlo::platform::KeyDecode d = marlo::platform::DecodeKey(rest, 1000);
    if (d.Match == KeyMatch::Partial || d.Length == 0 || d.Length > rest.size()) std::abort();
    if (d.Match == KeyMatch::Complete) {
      if (d.Key.empty() || d.Key.size() > 2) std::abort();
      if (d.Key.size() == 2 && d.Key[0] != '\0') std::abort();
      if (d.Key.size() == 1 && d.Key[0] == '\0') std::abort();
    } else if (!d.Key.empty()) {
      std::abort();
    }
    rest.remove_prefix(d.Length);
  }
  return 0;
}
