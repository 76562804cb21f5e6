// USERS.SYS: the drop file of PCBoard 14.5 and later (DropFileType 2). Its first record is 258
// bytes long, or 285 from version 1500 on, which adds the caller's alias; the first 258 bytes are
// laid out alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bbs/caller_state.h"
#include "bbs/pcboard_record.h"
#include "platform/clock.h"

namespace marlo::bbs {

inline constexpr std::size_t kUsersSysShortSize = 258;
inline constexpr std::size_t kUsersSysLongSize = 285;
inline constexpr std::int16_t kUsersSysLongVersion = 1500;
// Holds either layout; a short record leaves the last 27 bytes unused.
using UsersSysRecord = RecordBytes<kUsersSysLongSize>;

// The record length the version word selects.
std::size_t UsersSysRecordSize(std::int16_t version);

// The first record of a USERS.SYS file, of the length its version selects. A file shorter than
// that raises error 62 (Input past end) at `location`.
UsersSysRecord UsersSysRecordOf(std::string_view content, int location = 0);

// Fills the caller state (UsersSysVersion selects the layout for the writer).
void ParseUsersSys(const UsersSysRecord& record, CallerState& caller);

// The record to write back, as read with the fields the door keeps put in: the time of the call,
// the protocol, security level, page length, uploads and downloads, byte counts, minutes used
// today (with the visit's minutes when the door ends the call), expiry day, conference, message
// counts and, in the long layout, the alias. The result holds UsersSysRecordSize(version) bytes.
std::string FormatUsersSys(const UsersSysRecord& read, const CallerState& caller,
                           const platform::ClockTime& now);

}  // namespace marlo::bbs
