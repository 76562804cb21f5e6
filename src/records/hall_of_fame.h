// The hall-of-fame files LRKHOF.ASC and LRKHOF.ANS: a month's winner added to both, their
// copies for the BBS's bulletins, and the trimming to the configured number of entries.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "records/player_record.h"

namespace marlo::records {

// The month's winner: the first record in file order with the best score, when that score is
// above 0; nullptr when nobody scored.
const PlayerRecord* MonthWinner(std::span<const PlayerRecord> records);

// Adds the month of `records` to the hall of fame while the clock reads `year`-`month`: the
// winner's entry goes to both files (a new file gets its header first), the files are copied to
// the bulletins named by the configuration and then trimmed to the configured number of entries.
// A month without a winner changes nothing.
void ArchiveMonthWinner(std::span<const PlayerRecord> records, int year, int month);

// Replaces the bulletin `copyName` with the lines of the hall-of-fame file `name`; "NONE" (any
// case) copies nothing.
void CopyHallOfFame(std::string_view name, std::string_view copyName);

// Keeps the first `headerLines` lines of the file and its last `keep` entries; 0 keeps all.
void TrimHallOfFame(std::string_view name, std::size_t headerLines, int keep);

}  // namespace marlo::records
