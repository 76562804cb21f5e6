// The run values of one visit that the game, the records and the message centre share: who is
// playing, the daily allowance, the scores on the play screen, and the configuration lines the
// record files need. The main sequence fills them at start-up; they live here, below the game and
// the main sequence, so the record and message layers can read them without reaching up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/interbbs_standings.h"
#include "records/standings.h"

namespace marlo::records {

struct VisitValues {
  // The player key: the caller's name or alias upper-cased, blank-filled (or cut) to 30.
  std::string PlayerName;
  // Record of the caller in MARLO.USR, found or appended by the game-start check (from 1). 32
  // bits: a file of a busy BBS that never renews it outgrows a 16-bit record number.
  std::int32_t PlayerRecordNumber = 0;
  // Daily game limit (at least 1 as the main sequence settles it; 99 is unlimited play) and the
  // text the caller sees for it. The carry-over rule may replace both once per visit.
  std::int16_t GamesAllowed = 1;
  std::string GamesAllowedText = "1";
  // Carry-over factor, 0 (off) or 1..27.
  std::int16_t CarryOverDays = 0;
  // Non-zero: the inter-BBS standings stand in for the local ones.
  std::int16_t InterBbsActive = 0;

  double PlayerScore = 0;            // the caller's score as the play screen shows it
  double ScoreToBeat = 0;            // best score of the standings
  std::int16_t GameNumberToday = 0;  // games started today, after the game-start check
  double GamePoints = 0;    // points of the last finished game not yet posted (may be negative)
  bool ReplayFlag = false;  // set once the caller chose to play again
  std::int16_t WaitingCount = 0;  // notes waiting for the caller, never below 0

  // Configuration lines the record files need.
  std::string PlainBulletinName = "NONE";  // line 8, trailing blanks removed; "NONE": not written
  std::string AnsiBulletinName = "NONE";   // line 9, as line 8
  std::string PlainHallOfFameCopyName = "NONE";  // line 10
  std::string AnsiHallOfFameCopyName = "NONE";   // line 11
  bool MonthlyMaintenanceOn = true;              // line 15
  std::int16_t ListLength = 32766;               // line 34, 0 already turned into 32766
  std::int16_t HallOfFameLength = 0;             // line 35, 0 keeps all

  // Once-per-visit steps of the game-start check.
  bool CarryOverApplied = false;
  bool DailyLimitRetried = false;

  // The local standings of the last standings pass.
  LocalStandings Standings;
  // The inter-BBS standings as last loaded, sorted.
  InterBbsStandings InterBbs;
};

// The one set of run values of the process.
VisitValues& Visit();
// Back to the values of a visit that has not started (tests; program start).
void ResetVisit();

// A configured file name "NONE" (either case, trailing blanks ignored) means: not written.
bool IsNoneFileName(std::string_view name);

}  // namespace marlo::records
