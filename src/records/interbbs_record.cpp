#include "records/interbbs_record.h"

#include <algorithm>

namespace marlo::records {
namespace {

using platform::Byte;
namespace header = interbbs_header_layout;
namespace entry = interbbs_entry_layout;

constexpr bool Adjoins(RecordField a, RecordField b) { return a.Offset + a.Width == b.Offset; }
constexpr bool Ends(RecordField f) { return f.Offset + f.Width == kInterBbsRecordSize; }
static_assert(header::Unused0.Offset == 0);
static_assert(Adjoins(header::Unused0, header::PriorMonth));
static_assert(Adjoins(header::PriorMonth, header::PriorWinnerName));
static_assert(Adjoins(header::PriorWinnerName, header::WriterVersion));
static_assert(Adjoins(header::WriterVersion, header::Unused54));
static_assert(Adjoins(header::Unused54, header::PriorWinnerScore));
static_assert(Adjoins(header::PriorWinnerScore, header::Unused68));
static_assert(Adjoins(header::Unused68, header::PriorWinnerBbs));
static_assert(Adjoins(header::PriorWinnerBbs, header::Unused111));
static_assert(Ends(header::Unused111));
static_assert(entry::Bbs.Offset == 0);
static_assert(Adjoins(entry::Bbs, entry::Name));
static_assert(Adjoins(entry::Name, entry::Score));
static_assert(Adjoins(entry::Score, entry::GameTag));
static_assert(Adjoins(entry::GameTag, entry::Date));
static_assert(Adjoins(entry::Date, entry::Reserved81));
static_assert(Adjoins(entry::Reserved81, entry::Location));
static_assert(Adjoins(entry::Location, entry::Plays));
static_assert(Adjoins(entry::Plays, entry::Reserved90));
static_assert(Adjoins(entry::Reserved90, entry::Unused131));
static_assert(Ends(entry::Unused131));

template <RecordField F>
std::span<const Byte, F.Width> At(std::span<const Byte, kInterBbsRecordSize> bytes) {
  return bytes.subspan<F.Offset, F.Width>();
}

template <RecordField F>
std::span<Byte, F.Width> At(std::span<Byte, kInterBbsRecordSize> bytes) {
  return bytes.subspan<F.Offset, F.Width>();
}

template <RecordField F>
void ReadBytes(std::span<const Byte, kInterBbsRecordSize> bytes, std::array<Byte, F.Width>& into) {
  const auto field = At<F>(bytes);
  std::copy(field.begin(), field.end(), into.begin());
}

template <RecordField F>
void WriteBytes(std::span<Byte, kInterBbsRecordSize> bytes, const std::array<Byte, F.Width>& from) {
  std::copy(from.begin(), from.end(), At<F>(bytes).begin());
}

}  // namespace

InterBbsHeader DecodeInterBbsHeader(std::span<const Byte, kInterBbsRecordSize> bytes) {
  InterBbsHeader record;
  ReadBytes<header::Unused0>(bytes, record.Unused0);
  record.PriorMonth = platform::ReadText(At<header::PriorMonth>(bytes));
  record.PriorWinnerName = platform::ReadText(At<header::PriorWinnerName>(bytes));
  record.WriterVersion = platform::ReadText(At<header::WriterVersion>(bytes));
  ReadBytes<header::Unused54>(bytes, record.Unused54);
  record.PriorWinnerScore = platform::ReadDoubleLe(At<header::PriorWinnerScore>(bytes));
  ReadBytes<header::Unused68>(bytes, record.Unused68);
  record.PriorWinnerBbs = platform::ReadText(At<header::PriorWinnerBbs>(bytes));
  ReadBytes<header::Unused111>(bytes, record.Unused111);
  return record;
}

InterBbsEntry DecodeInterBbsEntry(std::span<const Byte, kInterBbsRecordSize> bytes) {
  InterBbsEntry record;
  record.Bbs = platform::ReadFieldText(At<entry::Bbs>(bytes));
  record.Name = platform::ReadFieldText(At<entry::Name>(bytes));
  record.Score = platform::ReadDoubleLe(At<entry::Score>(bytes));
  record.GameTag = platform::ReadFieldText(At<entry::GameTag>(bytes));
  record.Date = platform::ReadFieldText(At<entry::Date>(bytes));
  record.Reserved81 = platform::ReadFieldText(At<entry::Reserved81>(bytes));
  record.Location = platform::ReadFieldText(At<entry::Location>(bytes));
  record.Plays = platform::ReadFieldText(At<entry::Plays>(bytes));
  record.Reserved90 = platform::ReadFieldText(At<entry::Reserved90>(bytes));
  ReadBytes<entry::Unused131>(bytes, record.Unused131);
  return record;
}

std::string_view InterBbsEntryBbs(std::span<const Byte, kInterBbsRecordSize> bytes) {
  const auto field = At<entry::Bbs>(bytes);
  return {reinterpret_cast<const char*>(field.data()), field.size()};
}

InterBbsRecordBytes EncodeInterBbsHeader(const InterBbsHeader& record) {
  InterBbsRecordBytes storage{};
  const std::span<Byte, kInterBbsRecordSize> bytes(storage);
  WriteBytes<header::Unused0>(bytes, record.Unused0);
  platform::WriteText(At<header::PriorMonth>(bytes), record.PriorMonth);
  platform::WriteText(At<header::PriorWinnerName>(bytes), record.PriorWinnerName);
  platform::WriteText(At<header::WriterVersion>(bytes), record.WriterVersion);
  WriteBytes<header::Unused54>(bytes, record.Unused54);
  platform::WriteDoubleLe(At<header::PriorWinnerScore>(bytes), record.PriorWinnerScore);
  WriteBytes<header::Unused68>(bytes, record.Unused68);
  platform::WriteText(At<header::PriorWinnerBbs>(bytes), record.PriorWinnerBbs);
  WriteBytes<header::Unused111>(bytes, record.Unused111);
  return storage;
}

InterBbsRecordBytes EncodeInterBbsEntry(const InterBbsEntry& record) {
  InterBbsRecordBytes storage{};
  const std::span<Byte, kInterBbsRecordSize> bytes(storage);
  platform::WriteText(At<entry::Bbs>(bytes), record.Bbs);
  platform::WriteText(At<entry::Name>(bytes), record.Name);
  platform::WriteDoubleLe(At<entry::Score>(bytes), record.Score);
  platform::WriteText(At<entry::GameTag>(bytes), record.GameTag);
  platform::WriteText(At<entry::Date>(bytes), record.Date);
  platform::WriteText(At<entry::Reserved81>(bytes), record.Reserved81);
  platform::WriteText(At<entry::Location>(bytes), record.Location);
  platform::WriteText(At<entry::Plays>(bytes), record.Plays);
  platform::WriteText(At<entry::Reserved90>(bytes), record.Reserved90);
  WriteBytes<entry::Unused131>(bytes, record.Unused131);
  return storage;
}

}  // namespace marlo::records
