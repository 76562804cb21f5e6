#include "sysop/league_calendar.h"

#include <chrono>

#include "platform/strict_integer.h"

namespace marlo::sysop {
namespace {

std::optional<int> Digits(std::string_view text, int low, int high) {
  return text.find_first_not_of("0123456789") == std::string_view::npos
             ? platform::ParseInteger<int>(text, low, high)
             : std::nullopt;
}

}  // namespace

std::optional<int> DayNumber(int year, int month, int day) {
  if (year < 1900 || year > 9999) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (month < 1 || month > 12 || day < 1 || !date.ok()) return std::nullopt;
  return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

std::optional<int> PacketTimeDay(std::string_view time) {
  if (time.size() != 14) return std::nullopt;
  const auto year = Digits(time.substr(0, 4), 0, 9999);
  const auto month = Digits(time.substr(4, 2), 0, 99);
  const auto day = Digits(time.substr(6, 2), 0, 99);
  if (!year || !month || !day || !Digits(time.substr(8, 2), 0, 23) ||
      !Digits(time.substr(10, 2), 0, 59) || !Digits(time.substr(12, 2), 0, 59)) {
    return std::nullopt;
  }
  return DayNumber(*year, *month, *day);
}

std::optional<long long> PacketTimeSeconds(std::string_view time) {
  const std::optional<int> day = PacketTimeDay(time);
  if (!day) return std::nullopt;
  const auto part = [&](std::size_t at) { return (time[at] - '0') * 10 + (time[at + 1] - '0'); };
  return *day * 86400LL + part(8) * 3600LL + part(10) * 60LL + part(12);
}

std::optional<int> NoteDateDay(std::string_view date) {
  if (date.size() != 10 || date[2] != '-' || date[5] != '-') return std::nullopt;
  const auto month = Digits(date.substr(0, 2), 0, 99);
  const auto day = Digits(date.substr(3, 2), 0, 99);
  const auto year = Digits(date.substr(6, 4), 0, 9999);
  if (!year || !month || !day) return std::nullopt;
  return DayNumber(*year, *month, *day);
}

bool IsEntryDate(std::string_view date) {
  if (date.size() != 5 || date[2] != '-') return false;
  const auto month = Digits(date.substr(0, 2), 0, 99);
  const auto day = Digits(date.substr(3, 2), 0, 99);
  return month && day && DayNumber(2000, *month, *day).has_value();  // 2000: a leap year
}

}  // namespace marlo::sysop
