#include "records/stored_players.h"

#include <algorithm>
#include <utility>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

namespace layout = player_record_layout;
using platform::Byte;

}  // namespace

StoredPlayers::StoredPlayers(std::vector<Byte> bytes) : bytes_(std::move(bytes)) {
  bytes_.resize(Count() * kPlayerRecordSize);
}

std::span<const Byte, kPlayerRecordSize> StoredPlayers::Bytes(std::size_t i) const {
  return std::span<const Byte>(bytes_).subspan(i * kPlayerRecordSize).first<kPlayerRecordSize>();
}

std::string_view StoredPlayers::Name(std::size_t i) const {
  return platform::TextView<layout::Name>(Bytes(i));
}

double StoredPlayers::Score(std::size_t i) const {
  return platform::GetDouble<layout::Score>(Bytes(i));
}

std::int16_t StoredPlayers::TotalPlays(std::size_t i) const {
  return platform::GetInt16<layout::TotalPlays>(Bytes(i));
}

std::string_view StoredPlayers::LastPlayDate(std::size_t i) const {
  return platform::TextView<layout::LastPlayDate>(Bytes(i));
}

PlayerRecord StoredPlayers::Record(std::size_t i) const { return DecodePlayerRecord(Bytes(i)); }

std::vector<PlayerRecord> StoredPlayers::Records() const { return DecodePlayerRecords(bytes_); }

void StoredPlayers::Put(std::size_t i, const PlayerRecord& record) {
  const PlayerRecordBytes bytes = EncodePlayerRecord(record);
  std::ranges::copy(bytes, bytes_.begin() + static_cast<std::ptrdiff_t>(i * kPlayerRecordSize));
}

void StoredPlayers::Append(const PlayerRecord& record) {
  const PlayerRecordBytes bytes = EncodePlayerRecord(record);
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

std::int32_t FindPlayerRecord(const StoredPlayers& players, std::string_view playerName) {
  for (std::size_t i = 0; i < players.Count(); ++i) {
    if (platform::SameName(players.Name(i), playerName)) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

}  // namespace marlo::records
