#include "records/interbbs_file.h"

#include <vector>

#include "bbs/caller_state.h"
#include "door/output.h"
#include "platform/clock.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "records/player_file.h"
#include "records/player_record_rules.h"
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

// Entry records 2 to `records`, in one read.
std::vector<InterBbsEntry> ReadEntries(const platform::File& file, std::int64_t records) {
  std::vector<InterBbsEntry> entries;
  if (records < 2) return entries;
  const auto count = static_cast<std::size_t>(records - 1);
  std::vector<Byte> bytes(count * kInterBbsRecordSize);
  file.ReadAt(platform::RecordOffset(2, kInterBbsRecordSize), bytes);
  entries.reserve(count);
  for (std::size_t offset = 0; offset < bytes.size(); offset += kInterBbsRecordSize) {
    entries.push_back(DecodeInterBbsEntry(
        std::span<const Byte, kInterBbsRecordSize>(bytes.data() + offset, kInterBbsRecordSize)));
  }
  return entries;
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
  // An empty file is one this node or another has just created.
  if (file.Size() == 0) platform::WriteRecord(file, 1, EncodeInterBbsHeader(InterBbsHeader{}));

  InterBbsHeader header = DecodeInterBbsHeader(ReadInterBbsRecord(file, 1));
  header.WriterVersion = caller.DoorVersion;
  platform::WriteRecord(file, 1, EncodeInterBbsHeader(header));

  std::vector<InterBbsEntry> entries =
      ReadEntries(file, platform::RecordCount(file, kInterBbsRecordSize));
  const platform::ClockTime now = platform::ClockNow();
  for (const std::size_t k : CopyPlayersToEntries(entries, players, caller.BbsName,
                                                  MonthText(now.Month))) {
    platform::WriteRecord(file, static_cast<std::int64_t>(k) + 2, EncodeInterBbsEntry(entries[k]));
  }
}

void LoadInterBbsStandings() {
  platform::File file(kInterBbsFileName, platform::FileAccess::Read);
  const auto lock =
      platform::FileLock::Acquire(file, platform::kWholeFile, platform::LockKind::Shared);
  const InterBbsHeader header = DecodeInterBbsHeader(ReadInterBbsRecord(file, 1));
  InterBbsStandings& standings = Visit().InterBbs;
  standings.PriorWinnerName = header.PriorWinnerName;
  standings.PriorWinnerBbs = header.PriorWinnerBbs;
  standings.PriorWinnerScore = header.PriorWinnerScore;
  standings.Entries = ReadEntries(file, platform::RecordCount(file, kInterBbsRecordSize));
  SortInterBbsStandings(standings.Entries);
}

}  // namespace marlo::records
