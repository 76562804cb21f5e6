// The telnet filter on arbitrary client bytes: whatever the split into reads, the caller's text
// and the door's answers are the same; answers are whole three-byte negotiations; the text is
// never longer than what came in.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/line_telnet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t split = data[0] % size;
  const std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);

  marlo::platform::TelnetFilter whole;
  marlo::platform::TelnetFilter pieces;
  std::string text1, answers1, text2, answers2;
  whole.Receive(raw, text1, answers1);
  pieces.Receive(raw.substr(0, split), text2, answers2);
  pieces.Receive(raw.substr(std::min(split, raw.size())), text2, answers2);

  if (text1 != text2 || answers1 != answers2) std::abort();
  if (text1.size() > raw.size()) std::abort();
  if (answers1.size() % 3 != 0) std::abort();
  for (std::size_t i = 0; i < answers1.size(); i += 3) {
    const auto iac = static_cast<unsigned char>(answers1[i]);
    const auto verb = static_cast<unsigned char>(answers1[i + 1]);
    if (iac != 255 || verb < 251) std::abort();
  }
  return 0;
}
