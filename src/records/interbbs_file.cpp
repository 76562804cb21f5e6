#include "records/interbbs_file.h"

#include <algorithm>
#include <vector>

#include "bbs/caller_state.h"
#include "door/output.h"
#include "door/partial_record_log.h"
#include "platform/clock.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "records/player_file.h"
#include "records/player_record_rules.h"
#include "records/sort_order.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::records {
namespace {

using platform::Byte;

InterBbsRecordBytes ReadInterBbsRecord(const platform::File& file, std::int64_t number) {
  InterBbsRecordBytes bytes{};
  platform::ReadRecord(file, number, bytes);
  return bytes;
}

// Calls visit(k, bytes) for entry records 2 to `records` in file order, k counting them from 0.
// The entries are read a block at a time into one small buffer, so a file of many thousands of
// entries passes through without a copy of the whole file.
template <typename Visitor>
void ForEachEntry(const platform::File& file, std::int64_t records, Visitor visit) {
  constexpr std::size_t kBlock = 256;
  const std::size_t count = records < 2 ? 0 : static_cast<std::size_t>(records - 1);
  std::vector<Byte> block(std::min(count, kBlock) * kInterBbsRecordSize);
  for (std::size_t first = 0; first < count; first += kBlock) {
    const std::size_t n = std::min(kBlock, count - first);
    const std::span<Byte> part(block.data(), n * kInterBbsRecordSize);
    file.ReadAt(platform::RecordOffset(static_cast<std::int64_t>(first) + 2, kInterBbsRecordSize),
                part);
    for (std::size_t i = 0; i < n; ++i) {
      visit(first + i, std::span<const Byte>(part)
                           .subspan(i * kInterBbsRecordSize)
                           .first<kInterBbsRecordSize>());
    }
  }
}

// This BBS's entries, the only ones an update changes: each decoded, and where it lies.
struct OwnEntries {
  std::vector<std::size_t> Positions;  // from 0 = record 2
  std::vector<InterBbsEntry> Entries;
};

// `expected`: about how many there are (the players of the player file), room made beforehand.
OwnEntries ReadOwnEntries(const platform::File& file, std::int64_t records,
                          std::string_view bbsName, std::size_t expected) {
  OwnEntries own;
  own.Positions.reserve(expected);
  own.Entries.reserve(expected);
  ForEachEntry(file, records, [&](std::size_t k, std::span<const Byte, kInterBbsRecordSize> bytes) {
    if (!IsBbsName(InterBbsEntryBbs(bytes), bbsName)) return;
    own.Positions.push_back(k);
    own.Entries.push_back(DecodeInterBbsEntry(bytes));
  });
  return own;
}

// Writes the entries at `changed` (increasing places in own.Entries; places past the entries read
// are new, appended after the `entryCount` entries of the file), neighbours in one write.
void WriteChangedEntries(platform::File& file, const OwnEntries& own, std::size_t entryCount,
                         std::span<const std::size_t> changed) {
  std::vector<Byte> run;
  std::size_t runStart = 0;
  auto flush = [&] {
    if (run.empty()) return;
    file.WriteAt(
        platform::RecordOffset(static_cast<std::int64_t>(runStart) + 2, kInterBbsRecordSize), run);
    run.clear();
  };
  const std::size_t read = own.Positions.size();
  for (const std::size_t place : changed) {
    const std::size_t k = place < read ? own.Positions[place] : entryCount + (place - read);
    if (!run.empty() && runStart + run.size() / kInterBbsRecordSize != k) flush();
    if (run.empty()) runStart = k;
    const InterBbsRecordBytes bytes = EncodeInterBbsEntry(own.Entries[place]);
    run.insert(run.end(), bytes.begin(), bytes.end());
  }
  flush();
}

}  // namespace

void UpdateInterBbsFile(bool notice) {
  if (notice) {
    door::ClearScreen(0);
    session::ShowCentred(" One Moment Please.... ", 15, 12, {.Background = 1});
  }
  std::vector<PlayerRecord> players = PlayerFile(PlayerFileAccess::kRead).ReadAllPlayerRecords();
  UpdateInterBbsFile(players);
}

void UpdateInterBbsFile(std::span<const PlayerRecord> players) {
  const bbs::CallerState& caller = bbs::Caller();
  platform::File file(kInterBbsFileName, platform::FileAccess::ReadWriteCreate);
  const auto lock =
      platform::FileLock::Acquire(file, platform::kWholeFile, platform::LockKind::Exclusive);
  // An empty file is one this node or another has just created; one cut short within its header
  // gets a fresh header over the cut bytes. Cut bytes after the last whole entry are left for the
  // next entry appended.
  door::LogPartialRecord(file, kInterBbsRecordSize);
  if (platform::RecordCount(file, kInterBbsRecordSize) == 0)
    platform::WriteRecord(file, 1, EncodeInterBbsHeader(InterBbsHeader{}));

  InterBbsHeader header = DecodeInterBbsHeader(ReadInterBbsRecord(file, 1));
  header.WriterVersion = caller.DoorVersion;
  platform::WriteRecord(file, 1, EncodeInterBbsHeader(header));

  // Only this BBS's entries can change, and new ones go after the last: the others are read
  // past, never kept.
  const std::int64_t records = platform::RecordCount(file, kInterBbsRecordSize);
  OwnEntries own = ReadOwnEntries(file, records, caller.BbsName, players.size());
  const platform::ClockTime now = platform::ClockNow();
  const std::vector<std::size_t> changed =
      CopyPlayersToEntries(own.Entries, players, caller.BbsName, MonthText(now.Month));
  WriteChangedEntries(file, own, records < 2 ? 0 : static_cast<std::size_t>(records - 1), changed);
}

void LoadInterBbsStandings() {
  platform::File file(kInterBbsFileName, platform::FileAccess::Read);
  const auto lock =
      platform::FileLock::Acquire(file, platform::kWholeFile, platform::LockKind::Shared);
  door::LogPartialRecord(file, kInterBbsRecordSize);
  const std::int64_t records = platform::RecordCount(file, kInterBbsRecordSize);
  const InterBbsHeader header =
      records == 0 ? InterBbsHeader{} : DecodeInterBbsHeader(ReadInterBbsRecord(file, 1));
  InterBbsStandings& standings = Visit().InterBbs;
  standings.PriorWinnerName = header.PriorWinnerName;
  standings.PriorWinnerBbs = header.PriorWinnerBbs;
  standings.PriorWinnerScore = header.PriorWinnerScore;
  // Decoded in file order, then sorted on the scores alone and each entry moved once.
  std::vector<InterBbsStanding>& entries = standings.Entries;
  const std::size_t count = records < 2 ? 0 : static_cast<std::size_t>(records - 1);
  entries.clear();
  entries.reserve(count);
  std::vector<double> scores;
  scores.reserve(count);
  ForEachEntry(file, records, [&](std::size_t, std::span<const Byte, kInterBbsRecordSize> bytes) {
    entries.push_back(StandingOf(DecodeInterBbsEntry(bytes)));
    scores.push_back(entries.back().Score);
  });
  ArrangeInOrder(entries, InterBbsSortOrder(scores));
}

}  // namespace marlo::records
