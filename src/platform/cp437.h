// Code page 437, the PC character set the door's texts, cards and boxes are written in, and its
// Unicode equivalents for drawing on today's UTF-8 terminals. Codes 1 to 31 and 127 are the
// PC's glyphs (suits, arrows, the house), not control characters.
#pragma once

#include <cstdint>
#include <string>

namespace marlo::platform {

// The Unicode character shown for a code; code 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code shown as this Unicode character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);

// Appends ch to out in UTF-8 (ch must be a Unicode scalar value).
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace marlo::platform
