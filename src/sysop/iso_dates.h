// The door's dates in ISO 8601, for machine-readable output and the sysop's listings. The door
// stores dates without a century ("MM-DD-YY" of a last play, "MM/YY" of a hall-of-fame month) or
// without a year ("MM-DD" of an inter-BBS entry): each is taken as the latest such date that is
// not after the moment the output is made. A note's date has its year whole ("MM-DD-YYYY"). Every function gives an empty text for a date that cannot be read.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"

namespace marlo::sysop {

// "YYYY-MM-DDTHH:MM:SS", local time.
std::string IsoDateTime(const platform::ClockTime& time);

// "MM-DD-YY" -> "YYYY-MM-DD".
std::string IsoDateOfDayMonthYear(std::string_view mmddyy, const platform::ClockTime& made);
// "MM/YY" -> "YYYY-MM".
std::string IsoMonthOfMonthYear(std::string_view mmyy, const platform::ClockTime& made);
// "MM" of a month that has ended -> "YYYY-MM", the latest such month before the one of `made`.
std::string IsoMonthOfEndedMonth(std::string_view mm, const platform::ClockTime& made);
// "MM-DD" -> "YYYY-MM-DD".
std::string IsoDateOfDayMonth(std::string_view mmdd, const platform::ClockTime& made);
// "MM-DD-YYYY" -> "YYYY-MM-DD".
std::string IsoDateOfDayMonthFullYear(std::string_view mmddyyyy);

}  // namespace marlo::sysop
