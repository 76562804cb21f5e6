// PCBOARD.SYS: PCBoard's 128-byte drop-file record. It is the drop file of DropFileType 1 and
// travels beside USERS.SYS for DropFileType 2.
#pragma once

#include "bbs/caller_state.h"
#include "bbs/drop_choice.h"
#include "bbs/pcboard_record.h"

namespace marlo::bbs {

inline constexpr std::size_t kPcboardSysSize = 128;
using PcboardSysRecord = RecordBytes<kPcboardSysSize>;

// The reader's number in the error report.
inline constexpr int kPcboardSysLocation = 50;

// Fills the caller state from the record. For kUsersSys the minutes used, language extension
// and caller's name are not taken (USERS.SYS supplies its own). An empty connect speed means
// PCBoard has no caller on the line: the program ends at once (ProgramExit 0) without a message
// and without writing anything.
void ParsePcboardSys(const PcboardSysRecord& record, DropFileType type, CallerState& caller);

// The record to write back at the door's exit. Normally the record as read with the fields the
// door keeps (display, printer, page-bell and alarm flags, sysop flag, graphics, node chat,
// minutes used, download limit, language for DropFileType 1, minutes left) put in; when the door
// ends the call (HangUp 1) the log-off form instead: the four flags and the sysop flag, then
// blanks.
PcboardSysRecord FormatPcboardSys(const PcboardSysRecord& read, const CallerState& caller);

}  // namespace marlo::bbs
