#include "records/player_colour.h"

#include "bbs/caller_state.h"
#include "records/player_file.h"
#include "records/player_record_rules.h"
#include "records/visit_values.h"

namespace marlo::records {

void TogglePlayerColour() {
  const VisitValues& visit = Visit();
  std::int16_t& colourMode = bbs::Caller().ColourMode;
  PlayerFile file(PlayerFileAccess::kChange);
  std::int32_t r = visit.PlayerRecordNumber;
  PlayerRecord record;
  if (r >= 1 && r <= file.RecordCount()) record = file.ReadPlayerRecord(r);
  // Another node's monthly maintenance may have renewed the file since the game started, so the
  // remembered number can point past the end or at someone else's record: the caller's record
  // is then looked up by name, and a caller without one only changes the colour on the screen.
  if (r < 1 || r > file.RecordCount() || !IsPlayersRecord(record, visit.PlayerName)) {
    const std::vector<PlayerRecord> records = file.ReadAllPlayerRecords();
    r = FindPlayerRecord(records, visit.PlayerName);
    if (r == 0) {
      ToggleColour(colourMode, record);
      return;
    }
    record = records[static_cast<std::size_t>(r - 1)];
  }
  ToggleColour(colourMode, record);
  file.WritePlayerRecord(r, record);
}

}  // namespace marlo::records
