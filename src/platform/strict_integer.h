// Whole numbers given by people and other programs (the environment, the command line, league
// packets, state files): the text is the number and nothing else. Unlike the door's reading of
// numbers in its own files (text_number.h, which takes the leading number and rounds), a value
// here that is not exactly a number in range is refused, so a typing mistake is never taken as
// some other number.
#pragma once

#include <charconv>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>

namespace marlo::platform {

// Decimal digits with an optional leading '-' (only for signed types): no blanks, no '+', no
// other character, and within [low, high]. Anything else is nullopt.
template <std::integral T>
constexpr std::optional<T> ParseInteger(std::string_view text,
                                        T low = std::numeric_limits<T>::min(),
                                        T high = std::numeric_limits<T>::max()) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace marlo::platform
