// The check before every game of a visit: the notes waiting for the caller (first game only),
// the caller's record found or added, the daily game allowance, and the game set up.
#pragma once

#include <string_view>

#include "records/player_record.h"
#include "records/visit_values.h"

namespace marlo::records {

// True when the game is set up: PlayerRecordNumber, PlayerScore, ScoreToBeat, GameNumberToday,
// the standings and the caller's colour mode are in place. False when the caller has no game
// left today: the daily-limit screen has been shown and the exit sequence is next.
//
// Finding the caller, adding a new record and counting the game happen in one exclusive hold of
// the player file, so two nodes never add the same caller twice or lose each other's counts.
//
// When the monthly maintenance is due it runs (MonthlyMaintenance) with the player file closed,
// so another node may have renewed the file by then; it archives the month that ended and
// removes the file, and the check starts again from the message count.
[[nodiscard]] bool GameStartCheck();

// The first game of a visit in a new month starts the monthly maintenance: it is on, and the
// player file's first record was created in another month than `month` ("MM").
bool MonthlyMaintenanceDue(const VisitValues& visit, const PlayerRecord& firstRecord,
                           std::string_view month);

}  // namespace marlo::records
