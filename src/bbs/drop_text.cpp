/*
 * Splits drop-file text into capped lines, joins lines back with CR LF, takes 1-based parts of a
 * line, and turns line text into 16-bit or 32-bit field values. Every text-to-number conversion
 * goes through RoundedValue, which checks the double from platform::WholeNumber against the target
 * type's limits before narrowing. A value out of range raises kOverflow at the given location
 * instead of being cast.
 */
#include "bbs/drop_text.h"

#include <algorithm>
#include <limits>

#include "platform/error.h"
#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::bbs {

std::vector<std::string> SplitDropLines(std::string_view content, std::size_t maxLines) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // find gives npos when there is no Ctrl-Z, and min turns that into the full length, so end is
  // either the Ctrl-Z position or the size.
  const std::size_t end = std::min(content.find('\x1A'), content.size());
  // Empty content or a Ctrl-Z at the start gives no lines. A break at the very end adds no empty
  // line, because pos then equals end. "A\n\nB" gives "A", "" and "B".
  while (pos < end && lines.size() < maxLines) {
    std::size_t stop = pos;
    while (stop < end && content[stop] != '\r' && content[stop] != '\n') ++stop;
    // Only the first kMaxDropLineLength characters are stored, but pos jumps to stop, so the rest
    // of the line is skipped and does not become the next line.
    lines.emplace_back(content.substr(pos, std::min(stop - pos, kMaxDropLineLength)));
    pos = stop;
    // CR then LF is consumed as one break, while a lone CR or a lone LF ends a line by itself.
    if (pos < end && content[pos] == '\r') ++pos;
    if (pos < end && content[pos] == '\n') ++pos;
  }
  return lines;
}

std::string_view DropLine(std::span<const std::string> lines, int number) {
  // Number 0, a negative number or one past the end all give an empty view. The view points into
  // `lines`, so it lives only as long as the vector does.
  if (number < 1 || static_cast<std::size_t>(number) > lines.size()) return {};
  return lines[static_cast<std::size_t>(number) - 1];
}

std::string JoinDropLines(std::span<const std::string> lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    // The last line also gets CR LF. An empty span gives an empty string.
    out += platform::kCrLf;
  }
  return out;
}

std::string_view Mid(std::string_view text, std::size_t first, std::size_t count) {
  // Because substr clamps the count, Mid("17:58", 4, 5) gives "58". first 0 or first beyond the
  // size gives empty.
  if (first < 1 || first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::string_view Right(std::string_view text, std::size_t count) {
  return count >= text.size() ? text : text.substr(text.size() - count);
}

namespace {

// The double is compared with the limits before any cast. "40000" against the 16-bit range
// -32768..32767 fails and raises the error.
std::int64_t RoundedValue(std::string_view text, std::int64_t low, std::int64_t high,
                          int location) {
  const double value = platform::WholeNumber(text);
  if (value >= static_cast<double>(low) && value <= static_cast<double>(high)) {
    return static_cast<std::int64_t>(value);
  }
  // Only the first 40 characters of the offending text go into the message.
  platform::RaiseError(platform::kOverflow,
                       "number out of range: " + std::string(text.substr(0, 40)), location);
}

}  // namespace

std::int16_t NumberToInt16(std::string_view text, int location) {
  return static_cast<std::int16_t>(RoundedValue(text, std::numeric_limits<std::int16_t>::min(),
                                                std::numeric_limits<std::int16_t>::max(),
                                                location));
}

std::int32_t NumberToInt32(std::string_view text, int location) {
  return static_cast<std::int32_t>(RoundedValue(text, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max(),
                                                location));
}

std::int16_t CheckedInt16(std::int64_t value, int location) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    platform::RaiseError(platform::kOverflow, "value out of range: " + std::to_string(value),
                         location);
  }
  return static_cast<std::int16_t>(value);
}

std::string FormatNumber(std::int64_t value) { return std::to_string(value); }

std::string FormatNumberWithBlank(std::int64_t value) {
  // The caller log's "Minutes Used:" line uses this form, which gives "Minutes Used: 45".
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

}  // namespace marlo::bbs
