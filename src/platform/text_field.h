// Text conventions shared by the door's files: single-byte characters, fields left-aligned and
// filled with blanks, names compared without trailing blanks and without regard to case.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace marlo::platform {

// The line end of every text the door writes: its text files and what it sends the caller.
inline constexpr std::string_view kCrLf = "\r\n";

// Letters a to z upper-cased; every other byte (code-page-437 letters included) as it is.
std::string UpperCase(std::string_view text);

// Blanks (spaces) removed at the end, at the start, or at both ends.
std::string_view TrimRight(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);

// The text left-aligned in a field of `width` characters: filled with spaces, or cut.
std::string FitField(std::string_view text, std::size_t width);

// Two names are the same when they are equal after trailing blanks are removed and both are
// upper-cased.
bool SameName(std::string_view a, std::string_view b);

// Text from a shared file, made safe for a caller's terminal: control characters (codes below 32
// and 127) become blanks, so no stored byte can act as a terminal command. Code-page-437
// characters stay.
std::string BlankControlCharacters(std::string_view text);
// The same, in place.
void BlankControlCharactersIn(std::span<char> text);
// Whether the text holds a character BlankControlCharacters would blank.
bool HasControlCharacters(std::string_view text);

// The next line of `rest` (up to LF, without it and without a CR before it), taken off `rest`:
// a text file of LF or CR LF lines read a line at a time.
std::string_view TakeLine(std::string_view& rest);

}  // namespace marlo::platform
