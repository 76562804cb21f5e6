// The hall-of-fame files LRKHOF.ASC and LRKHOF.ANS: a month's winner added to both, their
// copies for the BBS's bulletins, and the trimming to the configured number of entries.
#pragma once

#include <span>
#include <string>

#include "records/player_record.h"

namespace marlo::records {

// What the configuration says about the hall of fame.
struct HallOfFameSettings {
  std::string BbsName;                 // line 2: the files' header names it
  std::string PlainCopyName = "NONE";  // line 10: the bulletin copy of LRKHOF.ASC
  std::string AnsiCopyName = "NONE";   // line 11: the bulletin copy of LRKHOF.ANS
  int Length = 0;                      // line 35: entries kept, 0 all
};

// The month's winner: the first record in file order with the best score, when that score is
// above 0; null when none is.
const PlayerRecord* MonthWinner(std::span<const PlayerRecord> records);

// Adds the month of `records` to the hall of fame while the clock reads `year`-`month`. A month
// without a winner changes nothing. The winner's entry goes to both files (a new file gets its
// header first); each file is then copied to the bulletin the settings name for it (not for
// "NONE") and trimmed to the settings' number of entries, the header kept.
void ArchiveMonthWinner(std::span<const PlayerRecord> records, int year, int month,
                        const HallOfFameSettings& settings);

}  // namespace marlo::records
