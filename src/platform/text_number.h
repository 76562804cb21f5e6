// Numbers read from text, the one way every file, drop file and configuration line of the door
// reads them: the leading decimal number of the text (0 when there is none), taken to the nearest
// whole number with a half going to the even neighbour.
#pragma once

#include <cstdint>
#include <string_view>

namespace marlo::platform {

// The leading decimal number: blanks (spaces and tabs) before it are skipped, then an optional
// sign, digits and an optional decimal point with more digits. Reading stops at the first
// character that cannot continue the number, so "12 games" is 12 and "x1" is 0.
double LeadingNumber(std::string_view text);

// To a whole number; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// LeadingNumber rounded half to even.
double WholeNumber(std::string_view text);

// WholeNumber kept to the range of a 16-bit or 32-bit field, so no text from outside can
// overflow the field it fills.
std::int16_t Int16FromText(std::string_view text);
std::int32_t Int32FromText(std::string_view text);

// A count worked out by the door, held at the ends of the 16-bit field it goes into rather than
// wrapped round to the other end.
std::int16_t SaturatedInt16(std::int64_t value);

}  // namespace marlo::platform
