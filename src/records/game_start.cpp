#include "records/game_start.h"

#include "bbs/caller_state.h"
#include "messages/store/waiting_messages.h"
#include "platform/clock.h"
#include "records/daily_limit.h"
#include "records/interbbs_file.h"
#include "records/monthly_maintenance.h"
#include "records/player_file.h"
#include "records/player_record_rules.h"
#include "records/stored_players.h"

namespace marlo::records {
namespace {

struct Today {
  std::string Date;   // "MM-DD-YY"
  std::string Month;  // "MM"
  int Day = 1;
};

Today TodayFromClock() {
  const platform::ClockTime now = platform::ClockNow();
  return {PlayDateText(now.Year, now.Month, now.Day), MonthText(now.Month), now.Day};
}

// What the locked step decided about the caller's record.
struct Lookup {
  StoredPlayers Players;  // the whole file as this step left it
  PlayerRecord Record;    // the caller's record as written (or as read when nothing changed)
  bool NewPlayer = false;
  bool MaintenanceDue = false;
  DailyLimitResult Limit;
};

// One exclusive hold of the player file: find the caller (first match in file order) or add
// them, and count the game.
Lookup FindOrAddCaller(VisitValues& visit, const Today& today, bool maintenanceAllowed) {
  PlayerFile file(PlayerFileAccess::kChange);
  Lookup lookup;
  lookup.Players = file.ReadStoredPlayers();
  if (maintenanceAllowed && lookup.Players.Count() != 0 &&
      MonthlyMaintenanceDue(visit, lookup.Players.Record(0), today.Month)) {
    lookup.MaintenanceDue = true;
    return lookup;
  }
  if (const std::int32_t r = FindPlayerRecord(lookup.Players, visit.PlayerName); r != 0) {
    const auto i = static_cast<std::size_t>(r - 1);
    PlayerRecord record = lookup.Players.Record(i);
    lookup.Limit = CheckDailyLimit(record, visit, today.Date, today.Day);
    if (lookup.Limit.RecordChanged) {
      file.WritePlayerRecord(r, record);
      lookup.Players.Put(i, record);
      visit.PlayerScore = record.Score;
    }
    visit.PlayerRecordNumber = r;
    lookup.Record = record;
    return lookup;
  }
  lookup.NewPlayer = true;
  lookup.Record = NewPlayerRecord(visit.PlayerName, today.Month, today.Date);
  visit.PlayerRecordNumber = file.AppendPlayerRecord(lookup.Record);
  visit.PlayerScore = lookup.Record.Score;
  lookup.Players.Append(lookup.Record);
  return lookup;
}

// The standings come from the file as the locked step read and changed it, so the game start
// reads the file once.
void SetUpGame(VisitValues& visit, const Lookup& lookup) {
  visit.Standings = BuildStandings(lookup.Players);
  if (visit.InterBbsActive != 0) {
    UpdateInterBbsFile(lookup.Players);
    visit.ScoreToBeat = InterBbsTopScore();
  } else {
    visit.ScoreToBeat = TopScore(visit.Standings);
  }
  bbs::Caller().ColourMode = ColourModeFor(lookup.Record);
  visit.GameNumberToday = lookup.Record.PlaysToday;
}

}  // namespace

bool MonthlyMaintenanceDue(const VisitValues& visit, const PlayerRecord& firstRecord,
                           std::string_view month) {
  return !visit.ReplayFlag && visit.MonthlyMaintenanceOn && firstRecord.CreatedMonth != month;
}

bool GameStartCheck() {
  VisitValues& visit = Visit();
  // The maintenance starts the check again once; a file it could not renew is used as it is.
  bool maintenanceAllowed = true;
  for (;;) {
    if (!visit.ReplayFlag) {
      visit.WaitingCount = messages::CountWaitingMessages(visit.PlayerName, bbs::Caller().BbsName);
    }
    visit.GamePoints = 0;
    const Today today = TodayFromClock();
    const Lookup lookup = FindOrAddCaller(visit, today, maintenanceAllowed);
    if (lookup.MaintenanceDue) {
      maintenanceAllowed = false;
      MonthlyMaintenance();
      continue;
    }
    if (lookup.NewPlayer) {
      // A new caller's first game counts as played, whatever the carry-over rule makes of it.
      ApplyCarryOver(visit, today.Day, lookup.Record.TotalPlays, lookup.Record.PlaysToday);
    } else if (lookup.Limit.Outcome == StartOutcome::LimitReached) {
      ShowDailyLimitReached();
      return false;
    }
    SetUpGame(visit, lookup);
    return true;
  }
}

}  // namespace marlo::records
