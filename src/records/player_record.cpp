#include "records/player_record.h"

#include <algorithm>

namespace marlo::records {
namespace {

namespace layout = player_record_layout;
using platform::Byte;

constexpr bool Adjoins(RecordField a, RecordField b) { return a.Offset + a.Width == b.Offset; }
static_assert(layout::CreatedMonth.Offset == 0);
static_assert(Adjoins(layout::CreatedMonth, layout::Name));
static_assert(Adjoins(layout::Name, layout::Score));
static_assert(Adjoins(layout::Score, layout::TotalPlays));
static_assert(Adjoins(layout::TotalPlays, layout::LastPlayDate));
static_assert(Adjoins(layout::LastPlayDate, layout::PlaysToday));
static_assert(Adjoins(layout::PlaysToday, layout::ColourPref));
static_assert(Adjoins(layout::ColourPref, layout::Unused));
static_assert(layout::Unused.Offset + layout::Unused.Width == kPlayerRecordSize);

template <RecordField F>
std::span<const Byte, F.Width> At(std::span<const Byte, kPlayerRecordSize> bytes) {
  return bytes.subspan<F.Offset, F.Width>();
}

template <RecordField F>
std::span<Byte, F.Width> At(std::span<Byte, kPlayerRecordSize> bytes) {
  return bytes.subspan<F.Offset, F.Width>();
}

}  // namespace

PlayerRecord DecodePlayerRecord(std::span<const Byte, kPlayerRecordSize> bytes) {
  PlayerRecord record;
  record.CreatedMonth = platform::ReadText(At<layout::CreatedMonth>(bytes));
  record.Name = platform::ReadText(At<layout::Name>(bytes));
  record.Score = platform::ReadDoubleLe(At<layout::Score>(bytes));
  record.TotalPlays = platform::ReadInt16Le(At<layout::TotalPlays>(bytes));
  record.LastPlayDate = platform::ReadText(At<layout::LastPlayDate>(bytes));
  record.PlaysToday = platform::ReadInt16Le(At<layout::PlaysToday>(bytes));
  record.ColourPref = static_cast<char>(At<layout::ColourPref>(bytes)[0]);
  const auto unused = At<layout::Unused>(bytes);
  std::copy(unused.begin(), unused.end(), record.Unused.begin());
  return record;
}

PlayerRecordBytes EncodePlayerRecord(const PlayerRecord& record) {
  PlayerRecordBytes storage{};
  const std::span<Byte, kPlayerRecordSize> bytes(storage);
  platform::WriteText(At<layout::CreatedMonth>(bytes), record.CreatedMonth);
  platform::WriteText(At<layout::Name>(bytes), record.Name);
  platform::WriteDoubleLe(At<layout::Score>(bytes), record.Score);
  platform::WriteInt16Le(At<layout::TotalPlays>(bytes), record.TotalPlays);
  platform::WriteText(At<layout::LastPlayDate>(bytes), record.LastPlayDate);
  platform::WriteInt16Le(At<layout::PlaysToday>(bytes), record.PlaysToday);
  At<layout::ColourPref>(bytes)[0] = static_cast<Byte>(record.ColourPref);
  std::copy(record.Unused.begin(), record.Unused.end(), At<layout::Unused>(bytes).begin());
  return storage;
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
