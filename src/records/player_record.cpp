#include "records/player_record.h"

namespace marlo::records {

namespace layout = player_record_layout;
using platform::Byte;

PlayerRecord DecodePlayerRecord(std::span<const Byte, kPlayerRecordSize> bytes) {
  PlayerRecord record;
  record.CreatedMonth = platform::GetText<layout::CreatedMonth>(bytes);
  record.Name = platform::GetText<layout::Name>(bytes);
  record.Score = platform::GetDouble<layout::Score>(bytes);
  record.TotalPlays = platform::GetInt16<layout::TotalPlays>(bytes);
  record.LastPlayDate = platform::GetText<layout::LastPlayDate>(bytes);
  record.PlaysToday = platform::GetInt16<layout::PlaysToday>(bytes);
  record.ColourPref = static_cast<char>(platform::GetByte<layout::ColourPref>(bytes));
  record.Unused = platform::GetBytes<layout::Unused>(bytes);
  return record;
}

PlayerRecordBytes EncodePlayerRecord(const PlayerRecord& record) {
  PlayerRecordBytes bytes{};
  platform::SetText<layout::CreatedMonth>(bytes, record.CreatedMonth);
  platform::SetText<layout::Name>(bytes, record.Name);
  platform::SetDouble<layout::Score>(bytes, record.Score);
  platform::SetInt16<layout::TotalPlays>(bytes, record.TotalPlays);
  platform::SetText<layout::LastPlayDate>(bytes, record.LastPlayDate);
  platform::SetInt16<layout::PlaysToday>(bytes, record.PlaysToday);
  platform::FieldBytes<layout::ColourPref>(bytes)[0] = static_cast<Byte>(record.ColourPref);
  platform::SetBytes<layout::Unused>(bytes, record.Unused);
  return bytes;
}

std::vector<PlayerRecord> DecodePlayerRecords(std::span<const Byte> bytes) {
  std::vector<PlayerRecord> records;
  records.reserve(bytes.size() / kPlayerRecordSize);
  for (std::size_t offset = 0; offset + kPlayerRecordSize <= bytes.size();
       offset += kPlayerRecordSize) {
    records.push_back(DecodePlayerRecord(bytes.subspan(offset).first<kPlayerRecordSize>()));
  }
  return records;
}

}  // namespace marlo::records
