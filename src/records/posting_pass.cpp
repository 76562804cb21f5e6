#include "records/posting_pass.h"

#include <vector>

#include "records/player_file.h"
#include "records/player_record_rules.h"
#include "records/visit_values.h"

namespace marlo::records {

void StandingsPass(bool posting) {
  VisitValues& visit = Visit();
  std::vector<PlayerRecord> records;
  {
    PlayerFile file(posting ? PlayerFileAccess::kChange : PlayerFileAccess::kRead);
    records = file.ReadAllPlayerRecords();
    if (posting) {
      for (std::size_t i = 0; i < records.size(); ++i) {
        PlayerRecord& record = records[i];
        if (!IsPlayersRecord(record, visit.PlayerName)) continue;
        record.Score = PostedScore(record.Score, visit.GamePoints);
        visit.PlayerScore = record.Score;
        file.WritePlayerRecord(static_cast<std::int32_t>(i + 1), record);
      }
    }
  }
  visit.Standings = BuildStandings(records);
  visit.GamePoints = 0;
}

}  // namespace marlo::records
