// The player file's whole records as one read brought them in, kept as their bytes. The passes
// over every player (the standings, the search for the caller at a game start) read the one or
// two fields they need where they lie, so a file of many thousands of players is read once and
// never decoded record by record; a record is decoded only where it is changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/record_codec.h"
#include "records/player_record.h"

namespace marlo::records {

class StoredPlayers {
 public:
  StoredPlayers() = default;
  // The whole records of a player file's bytes; a part record at the end (a write cut short) is
  // left out.
  explicit StoredPlayers(std::vector<platform::Byte> bytes);

  // Records are counted from 0 here, in file order.
  std::size_t Count() const { return bytes_.size() / kPlayerRecordSize; }
  std::span<const platform::Byte, kPlayerRecordSize> Bytes(std::size_t i) const;
  std::string_view Name(std::size_t i) const;  // 30 characters as stored
  double Score(std::size_t i) const;
  std::int16_t TotalPlays(std::size_t i) const;
  std::string_view LastPlayDate(std::size_t i) const;  // 8 characters as stored

  PlayerRecord Record(std::size_t i) const;
  // Every record decoded, for work that needs whole records.
  std::vector<PlayerRecord> Records() const;

  // Record i as the file now holds it after a write; a record just appended to the file.
  void Put(std::size_t i, const PlayerRecord& record);
  void Append(const PlayerRecord& record);

 private:
  std::vector<platform::Byte> bytes_;
};

// Number (from 1) of the first record of `playerName` in file order, 0 when there is none.
std::int32_t FindPlayerRecord(const StoredPlayers& players, std::string_view playerName);

}  // namespace marlo::records
