#include "bbs/drop_text.h"

#include <algorithm>
#include <limits>

#include "platform/error.h"

namespace marlo::bbs {

std::vector<std::string> SplitDropLines(std::string_view content, std::size_t maxLines) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  const std::size_t end = std::min(content.find('\x1A'), content.size());
  while (pos < end && lines.size() < maxLines) {
    std::size_t stop = pos;
    while (stop < end && content[stop] != '\r' && content[stop] != '\n') ++stop;
    lines.emplace_back(content.substr(pos, std::min(stop - pos, kMaxDropLineLength)));
    pos = stop;
    if (pos < end && content[pos] == '\r') ++pos;
    if (pos < end && content[pos] == '\n') ++pos;
  }
  return lines;
}

std::string_view DropLine(std::span<const std::string> lines, int number) {
  if (number < 1 || static_cast<std::size_t>(number) > lines.size()) return {};
  return lines[static_cast<std::size_t>(number) - 1];
}

std::string JoinDropLines(std::span<const std::string> lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view TrimBlanks(std::string_view text) {
  return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

std::string_view Mid(std::string_view text, std::size_t first, std::size_t count) {
  if (first < 1 || first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::string_view Right(std::string_view text, std::size_t count) {
  return count >= text.size() ? text : text.substr(text.size() - count);
}

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Beyond this many places an exponent cannot change the outcome (the magnitude is either 0 or
// too large for any field); saturating keeps the arithmetic bounded.
constexpr std::int64_t kExponentLimit = 100000;

}  // namespace

LeadingNumber ParseLeadingNumber(std::string_view text) {
  LeadingNumber result;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    result.Negative = text[pos] == '-';
    ++pos;
  }
  // The significant digits with the position of the decimal point among them.
  std::string digits;
  std::int64_t point = 0;
  bool sawDigit = false;
  while (pos < text.size() && IsDigit(text[pos])) {
    sawDigit = true;
    if (!digits.empty() || text[pos] != '0') {
      digits += text[pos];
      ++point;
    }
    ++pos;
  }
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) {
      sawDigit = true;
      if (!digits.empty() || text[pos] != '0') {
        digits += text[pos];
      } else {
        --point;  // a leading zero after the point moves the first significant digit right
      }
      ++pos;
    }
  }
  if (!sawDigit) return LeadingNumber{};
  // An exponent (E or D, the double-precision form) counts only with at least one digit.
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' ||
                            text[pos] == 'd')) {
    std::size_t at = pos + 1;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      negativeExponent = text[at] == '-';
      ++at;
    }
    if (at < text.size() && IsDigit(text[at])) {
      std::int64_t exponent = 0;
      while (at < text.size() && IsDigit(text[at])) {
        exponent = std::min<std::int64_t>(exponent * 10 + (text[at] - '0'), kExponentLimit);
        ++at;
      }
      point += negativeExponent ? -exponent : exponent;
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (digits.empty()) {
    result.Negative = false;
    return result;
  }
  result.NonZero = true;
  // 10^19 already exceeds the largest 64-bit value.
  if (point > 19) {
    result.TooLarge = true;
    return result;
  }
  const std::size_t size = digits.size();
  std::uint64_t whole = 0;
  for (std::int64_t i = 0; i < point; ++i) {
    const std::size_t index = static_cast<std::size_t>(i);
    whole = whole * 10 + (index < size ? static_cast<std::uint64_t>(digits[index] - '0') : 0);
  }
  // Rounding half to even on the fraction digits.
  if (point >= 0 && static_cast<std::size_t>(point) < size) {
    const std::size_t firstFraction = static_cast<std::size_t>(point);
    const char lead = digits[firstFraction];
    const bool moreAfter = firstFraction + 1 < size;  // trailing zeros were stripped
    if (lead > '5' || (lead == '5' && (moreAfter || whole % 2 == 1))) ++whole;
  }
  if (whole > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    result.TooLarge = true;
    return result;
  }
  result.Rounded = whole;
  return result;
}

namespace {

std::int64_t RoundedValue(std::string_view text, std::int64_t low, std::int64_t high,
                          int location) {
  LeadingNumber number = ParseLeadingNumber(text);
  if (!number.TooLarge) {
    std::int64_t value = static_cast<std::int64_t>(number.Rounded);
    if (number.Negative) value = -value;
    if (value >= low && value <= high) return value;
  }
  platform::RaiseError(platform::kOverflow, "number out of range: " + std::string(text.substr(0, 40)),
                       location);
}

}  // namespace

std::int16_t NumberToInt16(std::string_view text, int location) {
  return static_cast<std::int16_t>(RoundedValue(text, std::numeric_limits<std::int16_t>::min(),
                                                std::numeric_limits<std::int16_t>::max(), location));
}

std::int32_t NumberToInt32(std::string_view text, int location) {
  return static_cast<std::int32_t>(RoundedValue(text, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max(), location));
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
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

}  // namespace marlo::bbs
