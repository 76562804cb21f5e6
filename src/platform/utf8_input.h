// What a caller's UTF-8 terminal sends, read one character at a time as the door reads a code
// page 437 caller: ASCII (the control codes included) stays as it is; every other character
// becomes one byte from 128 up, its code page 437 code when it has one and kNoCp437Code when
// not, so the input routine drops it as it drops any character above 127. A character whose
// code page 437 code is a glyph below 128 (a heart is code 3, a musical note code 13) takes
// kNoCp437Code too, so no typed symbol can act as Ctrl-C, Backspace or Enter. Malformed input
// (a stray continuation byte, an overlong form, a surrogate, a sequence cut short) gives one
// kNoCp437Code per broken sequence, and the byte that broke it is read afresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marlo::platform {

// Code page 437's black square: a character the PC set does not have.
inline constexpr std::uint8_t kNoCp437Code = 0xFE;

struct Utf8Decoder {
  char32_t Partial = 0;  // the bits gathered so far
  int Needed = 0;        // continuation bytes still to come
  char32_t Least = 0;    // the smallest code point of the sequence's length (overlong forms)
};

// Appends the characters `bytes` complete to `out`, as code page 437 codes.
void DecodeUtf8FromCaller(Utf8Decoder& decoder, std::string_view bytes, std::string& out);

}  // namespace marlo::platform
