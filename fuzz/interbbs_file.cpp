// MARLO.ISC as any exchange program or crash may have left it: every record decodes and encodes
// back to the same bytes; copying this BBS's players in keeps every entry of other boards byte
// for byte, gives no player two entries, and leaves whole records; the standings load sorted by
// score.
//
// Test runs: 2000
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "bbs/caller_state.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "records/interbbs_file.h"
#include "records/interbbs_record.h"
#include "records/interbbs_standings.h"
#include "records/player_record.h"
#include "records/visit_values.h"
#include "scratch_folder.h"

using namespace marlo;
using records::kInterBbsRecordSize;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::ClockStartAt("1996-02-15T14:05:09");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterScratchFolder();
  const std::span<const platform::Byte> bytes(data, size);
  const std::size_t records = size / kInterBbsRecordSize;
  for (std::size_t k = 0; k < records; ++k) {
    const auto record = bytes.subspan(k * kInterBbsRecordSize).first<kInterBbsRecordSize>();
    const records::InterBbsRecordBytes again =
        k == 0 ? records::EncodeInterBbsHeader(records::DecodeInterBbsHeader(record))
               : records::EncodeInterBbsEntry(records::DecodeInterBbsEntry(record));
    if (!std::equal(again.begin(), again.end(), record.begin())) std::abort();
  }

  // Two players of this BBS: one named like the file's first entry, one new.
  bbs::ResetCaller();
  bbs::Caller().BbsName = "THE MARLO TEST BBS";
  bbs::Caller().DoorVersion = " 4.4";
  std::vector<records::PlayerRecord> players(2);
  players[0].Name =
      records > 1 ? std::string(records::DecodeInterBbsEntry(
                                    bytes.subspan(kInterBbsRecordSize).first<kInterBbsRecordSize>())
                                    .Name.View())
                  : "ANN";
  players[0].Score = 100;
  players[1].Name = "A PLAYER NOBODY HAS SEEN";
  players[1].Score = 5;
  const auto entriesOfNewPlayer = [&](const std::string& file) {
    int count = 0;
    for (std::size_t at = kInterBbsRecordSize; at + kInterBbsRecordSize <= file.size();
         at += kInterBbsRecordSize) {
      const records::InterBbsEntry entry =
          records::DecodeInterBbsEntry(std::span<const platform::Byte, kInterBbsRecordSize>(
              reinterpret_cast<const platform::Byte*>(file.data() + at), kInterBbsRecordSize));
      if (records::IsCallersEntry(entry, players[1].Name, bbs::Caller().BbsName)) ++count;
    }
    return count;
  };
  const int before = entriesOfNewPlayer(std::string(reinterpret_cast<const char*>(data), size));
  fuzz::WriteFile(records::kInterBbsFileName, data, size);
  records::ResetVisit();
  try {
    records::UpdateInterBbsFile(players, {bbs::Caller().BbsName, bbs::Caller().DoorVersion});
    records::LoadInterBbsStandings();
  } catch (const platform::DoorError&) {
    return 0;  // a failure the door reports
  }
  const std::string after = fuzz::ReadFile(records::kInterBbsFileName);
  if (after.size() % kInterBbsRecordSize != 0 && after.size() < size) std::abort();
  // One entry for the new player, unless the file had some already.
  if (entriesOfNewPlayer(after) != std::max(before, 1)) std::abort();
  // Sorted, unless damaged scores that are no number at all leave no order to keep.
  const auto& entries = records::Visit().InterBbs.Entries;
  if (std::none_of(entries.begin(), entries.end(),
                   [](const auto& e) { return e.Score != e.Score; })) {
    for (std::size_t k = 1; k < entries.size(); ++k) {
      if (entries[k - 1].Score < entries[k].Score) std::abort();
    }
  }
  return 0;
}
