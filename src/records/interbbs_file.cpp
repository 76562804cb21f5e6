#include "records/interbbs_file.h"

#include <algorithm>
#include <vector>

#include "bbs/caller_state.h"
#include "door/output.h"
#include "door/partial_record_log.h"
#include "platform/clock.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "records/interbbs_copy.h"
#include "records/player_file.h"
#include "records/player_record_rules.h"
#include "records/sort_order.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::records {
namespace {

using platform::Byte;
using EntryBytes = std::span<Byte, kInterBbsRecordSize>;

InterBbsRecordBytes ReadInterBbsRecord(const platform::File& file, std::int64_t number) {
  InterBbsRecordBytes bytes{};
  platform::ReadRecord(file, number, bytes);
  return bytes;
}

std::size_t EntryCount(std::int64_t records) {
  return records < 2 ? 0 : static_cast<std::size_t>(records - 1);
}

// The whole records of the file (a cut record at the end is left out), within the most the door
// reads.
std::vector<Byte> ReadWhole(const platform::File& file) {
  std::vector<Byte> bytes(static_cast<std::size_t>(InterBbsRecordCount(file)) *
                          kInterBbsRecordSize);
  file.ReadAt(0, bytes);
  return bytes;
}

std::int64_t EntryOffset(std::size_t k) {
  return platform::RecordOffset(static_cast<std::int64_t>(k) + 2, kInterBbsRecordSize);
}

EntryBytes EntryIn(std::span<Byte> block, std::size_t i) {
  return block.subspan(i * kInterBbsRecordSize).first<kInterBbsRecordSize>();
}

double ScoreIn(EntryBytes entry) {
  return platform::GetDouble<interbbs_entry_layout::Score>(entry);
}

// Calls visit(first, block) for the entry records 2 to `records` in file order, up to 256 of them
// at a time in one small buffer: `block` holds whole entries, the first of them entry `first`
// (from 0). A file of many thousands of entries passes through without a copy of the whole file.
template <typename Visitor>
void ForEachEntryBlock(const platform::File& file, std::int64_t records, Visitor visit) {
  constexpr std::size_t kBlock = 256;
  const std::size_t count = EntryCount(records);
  std::vector<Byte> buffer(std::min(count, kBlock) * kInterBbsRecordSize);
  for (std::size_t first = 0; first < count; first += kBlock) {
    const std::span<Byte> block(buffer.data(),
                                std::min(kBlock, count - first) * kInterBbsRecordSize);
    file.ReadAt(EntryOffset(first), block);
    visit(first, block);
  }
}

// Calls visit(entry) for each entry record in file order, read a block at a time.
template <typename Visitor>
void ForEachEntry(const platform::File& file, std::int64_t records, Visitor visit) {
  ForEachEntryBlock(file, records, [&](std::size_t, std::span<Byte> block) {
    for (std::size_t i = 0; i < block.size() / kInterBbsRecordSize; ++i) visit(EntryIn(block, i));
  });
}

// Copies the players into the block's entries and writes back those that changed. Changed
// entries a few records apart go in one write with the entries between them as they were read:
// the file is locked whole, so those bytes are what it holds, and one write in place of many
// keeps an update that changes every player from costing a system call per entry.
void CopyIntoBlock(platform::File& file, InterBbsCopy& copy, std::size_t first,
                   std::span<Byte> block) {
  constexpr std::size_t kMostKeptBetween = 16;
  const std::size_t n = block.size() / kInterBbsRecordSize;
  std::size_t runStart = 0;
  std::size_t runEnd = 0;  // past the run's last entry; equal to runStart when there is none
  auto flush = [&] {
    if (runEnd == runStart) return;
    file.WriteAt(
        EntryOffset(first + runStart),
        block.subspan(runStart * kInterBbsRecordSize, (runEnd - runStart) * kInterBbsRecordSize));
    runStart = runEnd;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (!copy.CopyInto(EntryIn(block, i))) continue;
    if (runEnd != runStart && i - runEnd > kMostKeptBetween) flush();
    if (runEnd == runStart) runStart = i;
    runEnd = i + 1;
  }
  flush();
}

}  // namespace

void UpdateInterBbsFile(bool notice) {
  if (notice) {
    door::ClearScreen(0);
    session::ShowCentred(" One Moment Please.... ", 15, 12, {.Background = 1});
  }
  UpdateInterBbsFile(PlayerFile(PlayerFileAccess::kRead).ReadStoredPlayers());
}

void UpdateInterBbsFile(std::span<const PlayerRecord> players, const InterBbsWriter& writer) {
  StoredPlayers stored;
  for (const PlayerRecord& player : players) stored.Append(player);
  UpdateInterBbsFile(stored, writer);
}

std::int64_t InterBbsRecordCount(const platform::File& file) {
  return platform::RecordCountWithin(file, kInterBbsRecordSize, kMostInterBbsRecords, "records");
}

void UpdateInterBbsFile(const StoredPlayers& players) {
  const bbs::CallerState& caller = bbs::Caller();
  UpdateInterBbsFile(players, {caller.BbsName, caller.DoorVersion});
}

void UpdateInterBbsFile(const StoredPlayers& players, const InterBbsWriter& writer) {
  // Opened by name after any wait: the league exchange replaces MARLO.ISC by a rename.
  platform::LockedFile isc =
      platform::OpenLocked(kInterBbsFileName, platform::LockKind::Exclusive);
  platform::File& file = isc.File;
  // An empty file is one this node or another has just created; one cut short within its header
  // gets a fresh header over the cut bytes. Cut bytes after the last whole entry are left for the
  // next entry appended.
  door::LogPartialRecord(file, kInterBbsRecordSize);
  if (InterBbsRecordCount(file) == 0)
    platform::WriteRecord(file, 1, EncodeInterBbsHeader(InterBbsHeader{}));

  InterBbsHeader header = DecodeInterBbsHeader(ReadInterBbsRecord(file, 1));
  header.WriterVersion = std::string(writer.Version);
  platform::WriteRecord(file, 1, EncodeInterBbsHeader(header));

  // Only this BBS's entries can change, and new ones go after the last.
  const std::int64_t records = InterBbsRecordCount(file);
  InterBbsCopy copy(players, writer.BbsName, MonthText(platform::ClockNow().Month));
  ForEachEntryBlock(file, records, [&](std::size_t first, std::span<Byte> block) {
    CopyIntoBlock(file, copy, first, block);
  });
  std::vector<Byte> added;
  for (const InterBbsRecordBytes& entry : copy.NewEntries()) {
    added.insert(added.end(), entry.begin(), entry.end());
  }
  // The door never makes a file it would then refuse to read.
  if (records + static_cast<std::int64_t>(copy.NewEntries().size()) > kMostInterBbsRecords)
    platform::RaiseError(platform::kOutOfMemory, file.Path() + ": full, it holds the " +
                                                     std::to_string(kMostInterBbsRecords) +
                                                     " records the door reads");
  if (!added.empty()) file.WriteAt(EntryOffset(EntryCount(records)), added);
}

void LoadInterBbsStandings() {
  platform::File file(kInterBbsFileName, platform::FileAccess::Read);
  const auto lock =
      platform::FileLock::Acquire(file, platform::kWholeFile, platform::LockKind::Shared);
  door::LogPartialRecord(file, kInterBbsRecordSize);
  const std::int64_t records = InterBbsRecordCount(file);
  const InterBbsHeader header =
      records == 0 ? InterBbsHeader{} : DecodeInterBbsHeader(ReadInterBbsRecord(file, 1));
  InterBbsStandings& standings = Visit().InterBbs;
  standings.PriorWinnerName = header.PriorWinnerName;
  standings.PriorWinnerBbs = header.PriorWinnerBbs;
  standings.PriorWinnerScore = header.PriorWinnerScore;
  // Decoded in file order, then sorted on the scores alone and each entry moved once.
  std::vector<InterBbsStanding>& entries = standings.Entries;
  const std::size_t count = EntryCount(records);
  entries.clear();
  entries.reserve(count);
  std::vector<ScoreKey> keys;
  keys.reserve(count);
  ForEachEntry(file, records, [&](EntryBytes entry) {
    entries.push_back(StandingOf(DecodeInterBbsEntry(entry)));
    keys.push_back({entries.back().Score, static_cast<std::uint32_t>(keys.size())});
  });
  SortScoreKeys(keys);
  ArrangeInOrder(entries, keys, [](const ScoreKey& key) { return key.Position; });
}

double InterBbsTopScore() {
  platform::File file(kInterBbsFileName, platform::FileAccess::Read);
  const auto lock =
      platform::FileLock::Acquire(file, platform::kWholeFile, platform::LockKind::Shared);
  door::LogPartialRecord(file, kInterBbsRecordSize);
  const std::int64_t records = InterBbsRecordCount(file);
  LeadingScore top;
  ForEachEntry(file, records, [&](EntryBytes entry) { top.Add(ScoreIn(entry)); });
  if (!top.NeedsTheSort()) return top.Highest();
  // Rare: the sort itself decides which score comes first.
  std::vector<double> scores;
  scores.reserve(EntryCount(records));
  ForEachEntry(file, records, [&](EntryBytes entry) { scores.push_back(ScoreIn(entry)); });
  return scores[InterBbsSortOrder(scores).front()];
}

InterBbsContent ReadInterBbsContent() {
  const platform::LockedFile isc =
      platform::OpenLocked(kInterBbsFileName, platform::LockKind::Shared);
  return DecodeInterBbsContent(ReadWhole(isc.File));
}

bool ChangeInterBbsContent(const std::function<bool(InterBbsContent&)>& change) {
  platform::LockedFile isc =
      platform::OpenLocked(kInterBbsFileName, platform::LockKind::Exclusive);
  std::vector<Byte> bytes = ReadWhole(isc.File);
  InterBbsContent content = DecodeInterBbsContent(bytes);
  if (!change(content)) return false;
  EncodeInterBbsContent(content, bytes);
  platform::ReplaceFile(isc.File.Path(), platform::TextOf(bytes), platform::InPlaceRewrite::Allowed,
                        &isc.File);
  return true;
}

}  // namespace marlo::records
