#include "records/posting_pass.h"

#include "platform/text_field.h"
#include "records/player_file.h"
#include "records/player_record_rules.h"
#include "records/stored_players.h"
#include "records/visit_values.h"

namespace marlo::records {

void StandingsPass(bool posting) {
  VisitValues& visit = Visit();
  StoredPlayers players;
  {
    PlayerFile file(posting ? PlayerFileAccess::kChange : PlayerFileAccess::kRead);
    players = file.ReadStoredPlayers();
    if (posting) {
      for (std::size_t i = 0; i < players.Count(); ++i) {
        if (!platform::SameName(players.Name(i), visit.PlayerName)) continue;
        PlayerRecord record = players.Record(i);
        record.Score = PostedScore(record.Score, visit.GamePoints);
        visit.PlayerScore = record.Score;
        file.WritePlayerRecord(static_cast<std::int32_t>(i + 1), record);
        players.Put(i, record);
      }
    }
  }
  visit.Standings = BuildStandings(players);
  visit.GamePoints = 0;
}

}  // namespace marlo::records
