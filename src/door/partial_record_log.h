// Shared record files (MARLO.ISC, MARLO.MSG) that end in part of a record, as an outside program
// that crashed while writing or a copy cut short leaves them. The door reads their whole records
// and leaves the cut tail where it is: the next record appended is written over it, so nothing
// that was whole is lost and no visit fails on it. The sysop learns of it from HINGES.ERR.
#pragma once

#include <cstddef>

#include "platform/files.h"

namespace marlo::door {

// When the file ends in part of a record, one line in HINGES.ERR, the first time in this visit
// that this file is seen so.
void LogPartialRecord(const platform::File& file, std::size_t recordSize);

}  // namespace marlo::door
