// PCBoard's caller log: 64-byte records, each a 62-character line with CR LF. When the door ends
// a PCBoard call it appends four lines saying so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bbs/caller_state.h"
#include "platform/clock.h"

namespace marlo::bbs {

inline constexpr std::size_t kCallerLogRecordSize = 64;
inline constexpr std::size_t kCallerLogEntryRecords = 4;

// The log of a node: CallerLogBase followed by the node number when it is above 0.
std::string CallerLogPath(std::string_view callerLogBase, std::int16_t nodeNumber);

// Where the entry goes in a log of `fileLength` bytes: at the start of the record after the last
// whole one, so a torn last record is overwritten and the file stays record-aligned.
std::int64_t CallerLogAppendOffset(std::int64_t fileLength);

// The four records (256 bytes): "Logged off from (door)", the minutes used, the date, time,
// node and name with "Off Normally", and a line of asterisks.
std::string FormatCallerLogEntry(const CallerState& caller, const platform::ClockTime& now);

}  // namespace marlo::bbs
