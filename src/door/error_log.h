// HINGES.ERR, the error log in the door's directory. Every node of the BBS appends to the same
// file (platform::AppendLine: one write on a descriptor opened for appending, created when
// missing); the door never rewrites it. The error trap writes one line per failure, DoorExit one
// for a failure the visit survived, and the shared record files one when they end in part of a
// record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace marlo::door {

inline constexpr const char* kErrorLogName = "HINGES.ERR";

// "Hinges: ERROR #  53  in Line 30  ON 02-15-1996 AT 14:05:09": each number with a blank (or
// its minus sign) in front and a blank after it, the date as MM-DD-YYYY, the time on the
// 24-hour clock. What failed, in words, follows after two blanks when it is known
// ("...AT 14:05:09  NODE1.CFG: No such file or directory"): the form before it stays as it has
// always been, for whatever reads the log. The words have their control characters blanked and
// are cut to kMostLoggedDetail characters, so one failure is one line.
inline constexpr std::size_t kMostLoggedDetail = 400;
std::string FormatErrorLogLine(int errorNumber, int location, const platform::ClockTime& when,
                               std::string_view detail = {});

// The line DoorExit writes for a failure the visit survived:
// "Hinges: ERROR #  68  AT LINE  12  ON 02-15-1996 AT 14:05:09".
std::string FormatExitErrorLogLine(int errorNumber, int location, const platform::ClockTime& when);

// The line for a shared record file that ends in part of a record (an outside program that
// crashed while writing it, a copy cut short), which the door reads up to its last whole record:
// "Hinges: MARLO.ISC holds 100 bytes after its 3 whole records, left for the next record  ON
// 02-15-1996 AT 14:05:09".
std::string FormatPartialRecordLogLine(std::string_view fileName, std::int64_t wholeRecords,
                                       std::int64_t extraBytes, const platform::ClockTime& when);

}  // namespace marlo::door
