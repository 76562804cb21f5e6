#include "platform/text_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace marlo::platform {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Int>
Int Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(value);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

  // Only the characters that can belong to the number go to the converter, which would
  // otherwise also take exponents, "inf" and "nan".
  std::size_t end = i;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
  }
  const std::string_view number = text.substr(i, end - i);
  if (number.empty() || number == ".") return 0.0;

  double value = 0.0;
  const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Hundreds of digits: larger than any field can hold when a digit other than 0 stands
    // before the point, otherwise too small to matter.
    const std::size_t significant = number.find_first_of("123456789");
    value = significant < number.find('.') ? std::numeric_limits<double>::max() : 0.0;
  }
  (void)ptr;
  return negative ? -value : value;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

double WholeNumber(std::string_view text) { return RoundHalfEven(LeadingNumber(text)); }

std::int16_t Int16FromText(std::string_view text) {
  return Saturate<std::int16_t>(WholeNumber(text));
}

std::int32_t Int32FromText(std::string_view text) {
  return Saturate<std::int32_t>(WholeNumber(text));
}

std::int16_t SaturatedInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace marlo::platform
