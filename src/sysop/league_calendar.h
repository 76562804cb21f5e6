// Dates as the league's packets and the door's files write them, checked for being real days:
// a packet or an entry dated 31 February cannot come from a game and is refused. Days are counted
// as whole days from 1 January 1970 so that ages are a subtraction.
#pragma once

#include <optional>
#include <string_view>

namespace marlo::sysop {

// The day of year-month-day, when that is a real day of the Gregorian calendar (1900 to 9999).
std::optional<int> DayNumber(int year, int month, int day);

// "YYYYMMDDHHMMSS" of a real moment: its day; nullopt for anything else.
std::optional<int> PacketTimeDay(std::string_view time);
// The same moment in seconds from the start of day 0, to compare with the clock.
std::optional<long long> PacketTimeSeconds(std::string_view time);
// A note's "MM-DD-YYYY" of a real day: its day.
std::optional<int> NoteDateDay(std::string_view date);
// A standings entry's "MM-DD" (the year is not written): a real day of some year, 29 February
// included.
bool IsEntryDate(std::string_view date);

}  // namespace marlo::sysop
