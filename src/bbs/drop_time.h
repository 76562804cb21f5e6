// Dates and times as the drop files and the PCBoard records write them. Pure: the clock time is
// always handed in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace marlo::bbs {

// "HH:MM" of a clock time.
std::string ClockHhMm(const platform::ClockTime& now);
// "MM-DD-YY" of a clock date.
std::string DateMmDdYy(const platform::ClockTime& now);
// Hours x 60 + minutes of a clock time.
std::int16_t MinuteOfDay(const platform::ClockTime& now);

// Minutes of a time text: the number of its first two characters x 60 + the number of its last
// two ("17:58" gives 1078; "4:59 pm" gives 240, as the BBSes that wrote it have always read it).
std::int16_t MinutesOfTimeText(std::string_view text);

// A DOOR.SYS date (01/31/96 or 01-31-96) as MM-DD-YY: characters 1-2, characters 4-5 and the last
// two, joined by dashes.
std::string DoorSysDate(std::string_view text);
// The first eight characters with every "/" turned into "-" (CALLINFO.BBS "05/08/89 12:44").
std::string DashedDate(std::string_view text);

// PCBoard's YYMMDD as MM-DD-YY and back. A text that is not of the full length (an empty date
// field above all) is kept as it is both ways, so a blank date is never written back as dashes.
std::string YymmddToMmDdYy(std::string_view yymmdd);
std::string MmDdYyToYymmdd(std::string_view mmddyy);

// Seconds since midnight as hours and minutes without leading zeros (3605 gives "1:0").
std::string SecondsToHoursMinutes(std::int32_t seconds);

// PCBoard's day number: (Y x 36525 - 69397500) / 100 (whole part) + D + days before month M,
// without a leap day (1 January 1997 gives 35430). A month outside 1 to 12 adds nothing.
std::int32_t PcbDayNumber(int year, int month, int day);
// The day number of a YYMMDD date of the 1900s (PCBoard's expiry date).
std::int32_t PcbDayNumberOfYymmdd(std::string_view yymmdd);

}  // namespace marlo::bbs
