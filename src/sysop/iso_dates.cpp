#include "sysop/iso_dates.h"

#include <cstdio>
#include <optional>

#include "platform/strict_integer.h"

namespace marlo::sysop {
namespace {

struct Day {
  int Year = 0;
  int Month = 0;
  int DayOfMonth = 0;
};

// Two digits at `at` in range, when they are there.
std::optional<int> TwoDigits(std::string_view text, std::size_t at, int low, int high) {
  if (text.size() < at + 2) return std::nullopt;
  return platform::ParseInteger<int>(text.substr(at, 2), low, high);
}

bool After(const Day& a, const platform::ClockTime& b) {
  if (a.Year != b.Year) return a.Year > b.Year;
  if (a.Month != b.Month) return a.Month > b.Month;
  return a.DayOfMonth > b.Day;
}

// The latest year ending in the two digits whose date is not after `made`.
int YearOfTwoDigits(int twoDigits, Day day, const platform::ClockTime& made) {
  day.Year = made.Year - ((made.Year % 100 - twoDigits) % 100 + 100) % 100;
  if (After(day, made)) day.Year -= 100;
  return day.Year;
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Whether the day is in its month (the 30th of February is not).
bool RealDay(const Day& day) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int days = day.Month == 2 && LeapYear(day.Year) ? 29 : kDays[day.Month - 1];
  return day.DayOfMonth <= days;
}

std::string DayText(const Day& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year, day.Month, day.DayOfMonth);
  return text;
}

}  // namespace

std::string IsoDateTime(const platform::ClockTime& time) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.Year, time.Month, time.Day,
                time.Hour, time.Minute, time.Second);
  return text;
}

std::string IsoDateOfDayMonthYear(std::string_view mmddyy, const platform::ClockTime& made) {
  const auto month = TwoDigits(mmddyy, 0, 1, 12);
  const auto day = TwoDigits(mmddyy, 3, 1, 31);
  const auto year = TwoDigits(mmddyy, 6, 0, 99);
  if (mmddyy.size() != 8 || mmddyy[2] != '-' || mmddyy[5] != '-' || !month || !day || !year) {
    return {};
  }
  Day date{0, *month, *day};
  date.Year = YearOfTwoDigits(*year, date, made);
  return RealDay(date) ? DayText(date) : std::string();
}

std::string IsoMonthOfMonthYear(std::string_view mmyy, const platform::ClockTime& made) {
  const auto month = TwoDigits(mmyy, 0, 1, 12);
  const auto year = TwoDigits(mmyy, 3, 0, 99);
  if (mmyy.size() != 5 || mmyy[2] != '/' || !month || !year) return {};
  const int fullYear = YearOfTwoDigits(*year, {0, *month, 1}, made);
  return DayText({fullYear, *month, 1}).substr(0, 7);
}

std::string IsoMonthOfEndedMonth(std::string_view mm, const platform::ClockTime& made) {
  const auto month = TwoDigits(mm, 0, 1, 12);
  if (mm.size() != 2 || !month) return {};
  const int year = *month < made.Month ? made.Year : made.Year - 1;
  return DayText({year, *month, 1}).substr(0, 7);
}

std::string IsoDateOfDayMonth(std::string_view mmdd, const platform::ClockTime& made) {
  const auto month = TwoDigits(mmdd, 0, 1, 12);
  const auto day = TwoDigits(mmdd, 3, 1, 31);
  if (mmdd.size() != 5 || mmdd[2] != '-' || !month || !day) return {};
  Day date{made.Year, *month, *day};
  if (After(date, made)) --date.Year;
  return RealDay(date) ? DayText(date) : std::string();
}

std::string IsoDateOfDayMonthFullYear(std::string_view mmddyyyy) {
  const auto month = TwoDigits(mmddyyyy, 0, 1, 12);
  const auto day = TwoDigits(mmddyyyy, 3, 1, 31);
  if (mmddyyyy.size() != 10 || mmddyyyy[2] != '-' || mmddyyyy[5] != '-' || !month || !day) {
    return {};
  }
  const auto year = platform::ParseInteger<int>(mmddyyyy.substr(6, 4), 1000, 9999);
  if (!year) return {};
  const Day date{*year, *month, *day};
  return RealDay(date) ? DayText(date) : std::string();
}

}  // namespace marlo::sysop
