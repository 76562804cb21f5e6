#include "records/player_file.h"

#include <limits>
#include <utility>

#include "platform/error.h"
#include "records/player_record_rules.h"

namespace marlo::records {

PlayerFile::PlayerFile(PlayerFileAccess access)
    : file_(kPlayerFileName, platform::FileAccess::ReadWriteCreate), access_(access) {
  const platform::LockKind kind = access == PlayerFileAccess::kChange
                                      ? platform::LockKind::Exclusive
                                      : platform::LockKind::Shared;
  for (;;) {
    lock_ = platform::FileLock::Acquire(file_, platform::kWholeFile, kind);
    // The monthly maintenance of another node may have deleted the file while this one waited
    // for its lock: a lock on a deleted file guards nothing and what is written to it is lost,
    // so the name is opened again.
    if (file_.StillNamed()) return;
    lock_.Release();
    file_ = platform::File(kPlayerFileName, platform::FileAccess::ReadWriteCreate);
  }
}

std::int32_t PlayerFile::RecordCount() const {
  return static_cast<std::int32_t>(
      platform::RecordCountWithin(file_, kPlayerRecordSize, kMostPlayerRecords, "players"));
}

std::vector<PlayerRecord> PlayerFile::ReadAllPlayerRecords() const {
  return ReadStoredPlayers().Records();
}

StoredPlayers PlayerFile::ReadStoredPlayers() const {
  const auto count = static_cast<std::size_t>(RecordCount());
  std::vector<platform::Byte> bytes(count * kPlayerRecordSize);
  file_.ReadAt(0, bytes);
  return StoredPlayers(std::move(bytes));
}

PlayerRecord PlayerFile::ReadPlayerRecord(std::int32_t r) const {
  PlayerRecordBytes bytes{};
  platform::ReadRecord(file_, r, bytes);
  return DecodePlayerRecord(bytes);
}

void PlayerFile::WritePlayerRecord(std::int32_t r, const PlayerRecord& record) {
  // A record written past the next new one would leave a hole of zero bytes that reads back as
  // a nameless player.
  if (access_ != PlayerFileAccess::kChange || r > RecordCount() + 1) {
    platform::RaiseError(platform::kBadRecordNumber, kPlayerFileName);
  }
  platform::WriteRecord(file_, r, EncodePlayerRecord(record));
}

std::int32_t PlayerFile::AppendPlayerRecord(const PlayerRecord& record) {
  const std::int32_t r = RecordCount() + 1;
  // The door never makes a file it would then refuse to read.
  if (r > kMostPlayerRecords)
    platform::RaiseError(platform::kOutOfMemory, file_.Path() + ": full, it holds the " +
                                                     std::to_string(kMostPlayerRecords) +
                                                     " players the door reads");
  WritePlayerRecord(r, record);
  return r;
}

void PlayerFile::Remove() {
  if (access_ != PlayerFileAccess::kChange) {
    platform::RaiseError(platform::kBadFileMode, kPlayerFileName);
  }
  platform::RemoveFile(file_.Path());
}

std::int32_t FindPlayerRecord(std::span<const PlayerRecord> records, std::string_view playerName) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (IsPlayersRecord(records[i], playerName)) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

}  // namespace marlo::records
