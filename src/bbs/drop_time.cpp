/*
 * Formats clock times and dates as fixed texts, converts between PCBoard's YYMMDD and MM-DD-YY,
 * and computes PCBoard day numbers. Digits taken from texts go through NumberToInt16, so a bad
 * number raises error 6 rather than wrapping.
 */
#include "bbs/drop_time.h"

#include <array>
#include <cstdio>

#include "bbs/drop_text.h"

namespace marlo::bbs {

std::string ClockHhMm(const platform::ClockTime& now) {
  char text[16];
  // % 100 keeps each value to two digits, so year 1997 becomes "97" and the text stays well inside
  // the 16-byte buffer.
  std::snprintf(text, sizeof text, "%02d:%02d", now.Hour % 100, now.Minute % 100);
  return text;
}

std::string DateMmDdYy(const platform::ClockTime& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", now.Month % 100, now.Day % 100,
                now.Year % 100);
  return text;
}

std::int16_t MinuteOfDay(const platform::ClockTime& now) {
  return static_cast<std::int16_t>(now.Hour * 60 + now.Minute);
}

std::int16_t MinutesOfTimeText(std::string_view text) {
  // Two characters hold at most 99, so the sum always fits.
  return static_cast<std::int16_t>(NumberToInt16(Mid(text, 1, 2)) * 60 +
                                   NumberToInt16(Right(text, 2)));
}

std::string DoorSysDate(std::string_view text) {
  std::string out(Mid(text, 1, 2));
  out += '-';
  out += Mid(text, 4, 2);
  out += '-';
  out += Right(text, 2);
  return out;
}

std::string DashedDate(std::string_view text) {
  // A text shorter than eight characters is kept whole.
  std::string out(text.substr(0, 8));
  for (char& ch : out) {
    if (ch == '/') ch = '-';
  }
  return out;
}

std::string YymmddToMmDdYy(std::string_view yymmdd) {
  // "970101" gives "01-01-97".
  if (yymmdd.size() != 6) return std::string(yymmdd);
  std::string out(yymmdd.substr(2, 2));
  out += '-';
  out += yymmdd.substr(4, 2);
  out += '-';
  out += yymmdd.substr(0, 2);
  return out;
}

std::string MmDdYyToYymmdd(std::string_view mmddyy) {
  // "01-01-97" gives "970101". The dashes at positions 3 and 6 (0-based 2 and 5) are skipped.
  if (mmddyy.size() != 8) return std::string(mmddyy);
  std::string out(mmddyy.substr(6, 2));
  out += mmddyy.substr(0, 2);
  out += mmddyy.substr(3, 2);
  return out;
}

std::string SecondsToHoursMinutes(std::int32_t seconds) {
  // Integer division drops the seconds: 45296 gives 12 hours and 2096 / 60 = 34 minutes, "12:34".
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds % 3600 / 60);
}

std::int32_t PcbDayNumber(int year, int month, int day) {
  static constexpr std::array<int, 12> kDaysBefore = {0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};
  // The product is taken in 64 bits so that a large year cannot overflow int. Division then
  // truncates.
  const std::int64_t base = (static_cast<std::int64_t>(year) * 36525 - 69397500) / 100;
  const int before =
      month >= 1 && month <= 12 ? kDaysBefore[static_cast<std::size_t>(month - 1)] : 0;
  return static_cast<std::int32_t>(base + day + before);
}

std::int32_t PcbDayNumberOfYymmdd(std::string_view yymmdd) {
  // The two-digit year always falls in the 1900s: "970101" calls PcbDayNumber(1997, 1, 1).
  return PcbDayNumber(1900 + NumberToInt16(Mid(yymmdd, 1, 2)), NumberToInt16(Mid(yymmdd, 3, 2)),
                      NumberToInt16(Mid(yymmdd, 5, 2)));
}

}  // namespace marlo::bbs
