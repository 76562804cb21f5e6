// Fuzzes what a UTF-8 caller sends on its way to the door: the filter that takes the start-up
// probe's answer out, then the UTF-8 decoder. Whatever the split into reads the door gets the
// same keys; every ASCII byte that is not part of the answer reaches it once and in order, and
// everything else arrives as codes from 128 up, never more codes than bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/cursor_probe.h"
#include "platform/utf8_input.h"

namespace {

struct CallerInput {
  marlo::platform::CursorAnswerFilter Filter;
  marlo::platform::Utf8Decoder Decoder;
  std::string Passed;  // what the filter let through
  std::string Keys;    // what the door reads

  explicit CallerInput(bool armed) { Filter.Armed = armed; }
  void Read(std::string_view bytes) {
    std::string passed;
    marlo::platform::FilterCursorAnswer(Filter, bytes, passed);
    Passed += passed;
    marlo::platform::DecodeUtf8FromCaller(Decoder, passed, Keys);
  }
};

std::string AsciiOf(std::string_view text) {
  std::string ascii;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x80) ascii += c;
  return ascii;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool armed = (data[0] & 0x80) != 0;
  const std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = raw.empty() ? 0 : data[0] % (raw.size() + 1);

  CallerInput whole(armed), pieces(armed);
  whole.Read(raw);
  pieces.Read(raw.substr(0, split));
  pieces.Read(raw.substr(split));

  if (whole.Keys != pieces.Keys || whole.Passed != pieces.Passed) std::abort();
  if (whole.Keys.size() > whole.Passed.size()) std::abort();
  // A decoder that has not finished a sequence holds its bytes back; all ASCII passed on is read.
  if (AsciiOf(whole.Keys) != AsciiOf(whole.Passed)) std::abort();
  if (!armed && whole.Passed != raw) std::abort();
  return 0;
}
