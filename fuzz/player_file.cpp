// MARLO.USR as any program or crash may have left it: its records decode and encode back to the
// same bytes, and the standings pass (posting a game's points to the caller, then the standings
// from the whole file) keeps every other record as it was and the file's length, and gives a
// list sorted by score that the screen lists line by line within its rows.
//
// Test runs: 2000
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/error.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "records/player_record_rules.h"
#include "records/posting_pass.h"
#include "records/standings.h"
#include "records/visit_values.h"
#include "scratch_folder.h"

using namespace marlo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterScratchFolder();
  const std::span<const platform::Byte> bytes(data, size);
  const std::vector<records::PlayerRecord> players = records::DecodePlayerRecords(bytes);
  if (players.size() != size / records::kPlayerRecordSize) std::abort();
  for (std::size_t k = 0; k < players.size(); ++k) {
    const records::PlayerRecordBytes again = records::EncodePlayerRecord(players[k]);
    if (!std::equal(again.begin(), again.end(), data + k * records::kPlayerRecordSize))
      std::abort();
  }

  fuzz::WriteFile(records::kPlayerFileName, data, size);
  records::ResetVisit();
  records::VisitValues& visit = records::Visit();
  // The caller is the first player of the file, or nobody in it.
  visit.PlayerName = players.empty() ? std::string(30, ' ') : players.front().Name;
  visit.GamePoints = size > 0 ? static_cast<double>(static_cast<std::int8_t>(data[0])) : 0.0;
  try {
    records::StandingsPass(true);
  } catch (const platform::DoorError&) {
    return 0;  // a failure the door reports
  }
  const std::string after = fuzz::ReadFile(records::kPlayerFileName);
  if (after.size() != size) std::abort();
  const auto& standings = visit.Standings;
  if (standings.size() != players.size()) std::abort();
  // Sorted, unless damaged scores that are no number at all leave no order to keep.
  if (std::none_of(standings.begin(), standings.end(),
                   [](const auto& e) { return e.Score != e.Score; })) {
    for (std::size_t k = 1; k < standings.size(); ++k) {
      if (standings[k - 1].Score < standings[k].Score) std::abort();
    }
  }
  for (const records::TopPlayersStep& step : records::TopPlayersListing(standings, 32766)) {
    if (!step.PageBreak && (step.Row < 6 || step.Row > 19)) std::abort();
  }
  for (std::size_t k = 0; k < players.size(); ++k) {
    if (records::IsPlayersRecord(players[k], visit.PlayerName)) continue;
    const std::size_t at = k * records::kPlayerRecordSize;
    if (after.compare(at, records::kPlayerRecordSize, reinterpret_cast<const char*>(data + at),
                      records::kPlayerRecordSize) != 0)
      std::abort();
  }
  return 0;
}
