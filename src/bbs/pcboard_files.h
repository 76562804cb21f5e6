// The PCBoard files on disk: PCBOARD.SYS (or USERS.SYS with the PCBOARD.SYS beside it), then
// PCBOARD.DAT, then the caller's record in the PCBoard user file; at the door's exit the same
// records written back and, when the door ends the call, the caller log.
#pragma once

#include <string_view>

#include "bbs/caller_state.h"
#include "bbs/pcboard_sys.h"
#include "platform/clock.h"

namespace marlo::bbs {

// PCBOARD.DAT, from the PCBDAT environment value when it is not empty (see PcboardDatPath):
// PcbUsersPath, CallerLogBase, RecordLocking. Missing or shorter than 119 lines: an error.
void ReadPcboardDat(CallerState& caller, std::string_view pcbdatEnvironment);

// DropFileType 1. A missing PCBOARD.SYS raises 53 with the missing-drop-file message; without a
// caller on the line (an empty connect speed) nothing more is read and the answer is kNoCaller.
// Then PCBOARD.DAT and the user record (record number below 1: error 63; past the end of the
// user file: error 62).
[[nodiscard]] PcboardCall ReadPcboardSys(CallerState& caller, std::string_view pcbdatEnvironment);

// Whether the PCBOARD.SYS beside a USERS.SYS holds a whole record. When it does not, start-up
// shows "Error reading PCBOARD.SYS" and ends the program with exit code 4; a PCBOARD.SYS that
// does not exist at all raises error 53.
bool PcboardSysBesideUsersSysIsComplete(std::string_view usersSysPath);

// DropFileType 2: the PCBOARD.SYS beside it (without the fields USERS.SYS supplies; kNoCaller as
// for DropFileType 1), PCBOARD.DAT, the user record's dates, then USERS.SYS itself.
[[nodiscard]] PcboardCall ReadUsersSys(CallerState& caller, std::string_view pcbdatEnvironment);

// The exit's write-back for DropFileType 1 and 2: the user record (read, changed and written
// under a lock), PCBOARD.SYS (as read with the door's fields, or its log-off form when HangUp is
// 1), the caller-log entry when the call ends (for USERS.SYS only on a remote call) and, for
// DropFileType 2, USERS.SYS.
void WritePcboardFiles(const CallerState& caller, const platform::ClockTime& now);

// Appends the four caller-log records at the record boundary after the log's last whole record,
// under a lock of the whole log so two nodes never write the same records.
void AppendCallerLogEntry(const CallerState& caller, const platform::ClockTime& now);

}  // namespace marlo::bbs
