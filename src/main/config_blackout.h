// Blackout periods (configuration lines 27 to 31): times of day, written HHMM/HHMM, in which the
// door is not available, or the placeholder "XXXX/YYYY" (either case) for a line not in use. A
// period cannot run past midnight; two lines can cover such a span.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::mainseq {

bool IsBlackoutPlaceholder(std::string_view entry);

// Exactly 9 characters with "/" fifth, and unless it is the placeholder, a closing time (last
// four characters) greater than the opening time (first four).
bool BlackoutEntryValid(std::string_view entry);

// All entries valid; a bad one is a configuration error with a screen of its own.
bool BlackoutEntriesValid(std::span<const std::string> entries);

// The time of day as the number HHMM.
int TimeOfDayHhmm(int hour, int minute);

// The door is unavailable when the time lies between an entry's opening and closing times, both
// included. Expects valid entries.
bool InBlackout(std::span<const std::string> entries, int hhmm);

// The lines of the not-available screen, one per entry in use, in line order:
// "Between  22:00 and 23:59" on the first, nine spaces in place of "Between  " on the rest.
std::vector<std::string> BlackoutScreenLines(std::span<const std::string> entries);

}  // namespace marlo::mainseq
