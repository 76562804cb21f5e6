#include "platform/utf8_input.h"

#include "platform/cp437.h"

namespace marlo::platform {
namespace {

char CodeFor(char32_t ch) {
  const int code = UnicodeToCp437(ch);
  return static_cast<char>(code >= 128 ? code : kNoCp437Code);
}

bool IsScalarValue(char32_t ch, char32_t least) {
  return ch >= least && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

// Starts a sequence at a byte from 128 up; false when the byte cannot start one.
bool Start(Utf8Decoder& d, std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    d = {static_cast<char32_t>(byte & 0x1F), 1, 0x80};
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    d = {static_cast<char32_t>(byte & 0x0F), 2, 0x800};
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    d = {static_cast<char32_t>(byte & 0x07), 3, 0x10000};
  } else {
    return false;
  }
  return true;
}

void Step(Utf8Decoder& d, std::uint8_t byte, std::string& out) {
  if (d.Needed > 0) {
    if ((byte & 0xC0) == 0x80) {
      d.Partial = (d.Partial << 6) | (byte & 0x3F);
      if (--d.Needed == 0) {
        const bool valid = IsScalarValue(d.Partial, d.Least);
        out += valid ? CodeFor(d.Partial) : static_cast<char>(kNoCp437Code);
      }
      return;
    }
    out += static_cast<char>(kNoCp437Code);  // cut short: the byte is read afresh
    d = {};
  }
  if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else if (!Start(d, byte)) {
    out += static_cast<char>(kNoCp437Code);
  }
}

}  // namespace

void DecodeUtf8FromCaller(Utf8Decoder& decoder, std::string_view bytes, std::string& out) {
  for (const char c : bytes) Step(decoder, static_cast<std::uint8_t>(c), out);
}

}  // namespace marlo::platform
