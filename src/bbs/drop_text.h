// Text handling shared by every drop-file format: splitting a file into lines, taking parts of a
// line, the numeric value of a line for a field and the two ways numbers are written back.
//
// A number is read as everywhere in the door (platform/text_number.h): the leading decimal
// number, rounded half to even. Unlike the door's own files, a drop-file number that does not
// fit its field is not held at the field's end: it raises error 6 (Overflow), so the door never
// starts on a value other than the one the BBS wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::bbs {

// Longest line kept from a drop file; the rest of a longer line is dropped (not carried over into
// the next line). Real lines are far shorter; the bound only keeps a hostile file from costing
// memory.
inline constexpr std::size_t kMaxDropLineLength = 4096;

// The first `maxLines` lines of a text file. A line ends at CR LF, at LF alone or at CR alone,
// so files written on DOS, Unix or a mix of both read alike. A last line without an end counts;
// a Ctrl-Z (the DOS end-of-text mark) ends the text.
std::vector<std::string> SplitDropLines(std::string_view content, std::size_t maxLines);

// Line `number` (counting from 1), or an empty text when the file has fewer lines.
std::string_view DropLine(std::span<const std::string> lines, int number);

// The lines each ended by CR LF.
std::string JoinDropLines(std::span<const std::string> lines);

// Characters `first` (counting from 1) to the end / `count` characters from `first`; empty or
// shorter when the text does not reach that far.
std::string_view Mid(std::string_view text, std::size_t first,
                     std::size_t count = std::string_view::npos);
// The last `count` characters (the whole text when it is shorter).
std::string_view Right(std::string_view text, std::size_t count);

// The rounded value as a 16-bit or 32-bit field. Raises error 6 (Overflow) at `location` when it
// does not fit.
std::int16_t NumberToInt16(std::string_view text, int location = 0);
std::int32_t NumberToInt32(std::string_view text, int location = 0);
// A whole number that must fit a 16-bit field (results of arithmetic on fields). Raises error 6.
std::int16_t CheckedInt16(std::int64_t value, int location = 0);

// Signed decimal without a leading blank ("45", "-3").
std::string FormatNumber(std::int64_t value);
// Signed decimal with a blank in place of the sign when the value is 0 or more (" 45", "-3").
std::string FormatNumberWithBlank(std::int64_t value);

}  // namespace marlo::bbs
