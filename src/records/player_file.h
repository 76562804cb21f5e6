// MARLO.USR, the player file, opened for one short piece of work and closed again.
//
// Several nodes share the file. Every piece of work holds a lock on the whole file for as long as
// it has the file open: a shared lock to read, an exclusive one to change. So a read-change-write
// of a record (posting, the colour toggle, the daily count) and the choice of a new record's
// number are each one step that no other node can cut into, whatever the drop file says about
// record locking, and a reader never sees half a record. A lock held by another node is waited
// for a bounded time, then the wait fails as a refused lock (error 70).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "records/player_record.h"
#include "records/stored_players.h"

namespace marlo::records {

enum class PlayerFileAccess { kRead, kChange };

class PlayerFile {
 public:
  // OpenPlayerFile: opens MARLO.USR in the working directory (created empty when missing) and
  // locks it for the access asked. A file deleted by another node while this one waited for it
  // is let go, and the new file under the name is opened and locked instead.
  explicit PlayerFile(PlayerFileAccess access);

  // Whole records in the file; a part record at the end (a write cut short) does not count.
  std::int32_t RecordCount() const;

  // Every whole record in file order, read in one go.
  std::vector<PlayerRecord> ReadAllPlayerRecords() const;
  // The same, kept as the bytes read.
  StoredPlayers ReadStoredPlayers() const;

  // Record r of 1..RecordCount(); another number is a failure.
  PlayerRecord ReadPlayerRecord(std::int32_t r) const;
  // Record r of 1..RecordCount() + 1 (the next new record); needs the change access.
  void WritePlayerRecord(std::int32_t r, const PlayerRecord& record);
  // Writes the record after the last whole record and returns its number.
  std::int32_t AppendPlayerRecord(const PlayerRecord& record);
  // Deletes MARLO.USR while the exclusive hold is kept (change access), so every node waiting
  // for the file takes its lock only once the name is gone and then opens the new file.
  void Remove();

 private:
  platform::File file_;
  platform::FileLock lock_;  // declared after file_: let go before the file closes
  PlayerFileAccess access_;
};

// Number of the first record of `playerName` in file order, 0 when there is none.
std::int32_t FindPlayerRecord(std::span<const PlayerRecord> records, std::string_view playerName);

}  // namespace marlo::records
