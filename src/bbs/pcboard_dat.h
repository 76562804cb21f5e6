// PCBOARD.DAT, PCBoard's system file: the door takes the user file's path, the caller log's base
// name and the record-locking switch from it.
#pragma once

#include <string_view>

#include "bbs/caller_state.h"

namespace marlo::bbs {

// Lines read; a file with fewer raises error 62 (Input past end).
inline constexpr int kPcboardDatLines = 119;

// Sets PcbUsersPath (line 29), CallerLogBase (line 30) and RecordLocking (line 90 "-1"). Lines
// are taken as they are, untrimmed.
void ParsePcboardDat(std::string_view content, CallerState& caller, int location = 0);

}  // namespace marlo::bbs
