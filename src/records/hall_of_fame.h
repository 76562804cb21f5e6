// The hall-of-fame files LRKHOF.ASC and LRKHOF.ANS: a month's winner added to both, their
// copies for the BBS's bulletins, and the trimming to the configured number of entries.
#pragma once

#include <span>

#include "records/player_record.h"

namespace marlo::records {

// Adds the month of `records` to the hall of fame while the clock reads `year`-`month`. The
// winner is the first record in file order with the best score, when that score is above 0; a
// month without one changes nothing. The winner's entry goes to both files (a new file gets its
// header first); each file is then copied to the bulletin the configuration names for it (not
// for "NONE") and trimmed to the configured number of entries, the header kept.
void ArchiveMonthWinner(std::span<const PlayerRecord> records, int year, int month);

}  // namespace marlo::records
