// The PCBoard user file (named by PCBOARD.DAT line 29): 400-byte records, the caller's record is
// number UserRecord (the first is number 1).
#pragma once

#include "bbs/caller_state.h"
#include "bbs/drop_choice.h"
#include "bbs/pcboard_record.h"

namespace marlo::bbs {

inline constexpr std::size_t kPcbUserRecordSize = 400;
using PcbUserRecord = RecordBytes<kPcbUserRecordSize>;

// Fills the caller state from the caller's user record. A PCBOARD.SYS visit (kPcboardSys) takes
// the account fields; a USERS.SYS visit takes only the three dates, the rest coming from
// USERS.SYS itself.
void ParsePcbUserRecord(const PcbUserRecord& record, DropFileType type, CallerState& caller);

// The user record as read with the caller's account fields put back (city, phones, dates,
// expert mode, protocol, security level, calls, page length, uploads, downloads, comment).
// Every other byte keeps its value.
PcbUserRecord FormatPcbUserRecord(const PcbUserRecord& read, const CallerState& caller);

}  // namespace marlo::bbs
