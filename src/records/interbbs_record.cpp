#include "records/interbbs_record.h"

namespace marlo::records {

using platform::Byte;
namespace header = interbbs_header_layout;
namespace entry = interbbs_entry_layout;

InterBbsHeader DecodeInterBbsHeader(std::span<const Byte, kInterBbsRecordSize> bytes) {
  InterBbsHeader record;
  record.Unused0 = platform::GetBytes<header::Unused0>(bytes);
  record.PriorMonth = platform::GetText<header::PriorMonth>(bytes);
  record.PriorWinnerName = platform::GetText<header::PriorWinnerName>(bytes);
  record.WriterVersion = platform::GetText<header::WriterVersion>(bytes);
  record.Unused54 = platform::GetBytes<header::Unused54>(bytes);
  record.PriorWinnerScore = platform::GetDouble<header::PriorWinnerScore>(bytes);
  record.Unused68 = platform::GetBytes<header::Unused68>(bytes);
  record.PriorWinnerBbs = platform::GetText<header::PriorWinnerBbs>(bytes);
  record.LeagueMonth = platform::GetText<header::LeagueMonth>(bytes);
  record.Unused117 = platform::GetBytes<header::Unused117>(bytes);
  return record;
}

InterBbsEntry DecodeInterBbsEntry(std::span<const Byte, kInterBbsRecordSize> bytes) {
  InterBbsEntry record;
  record.Bbs = platform::GetFieldText<entry::Bbs>(bytes);
  record.Name = platform::GetFieldText<entry::Name>(bytes);
  record.Score = platform::GetDouble<entry::Score>(bytes);
  record.GameTag = platform::GetFieldText<entry::GameTag>(bytes);
  record.Date = platform::GetFieldText<entry::Date>(bytes);
  record.Reserved81 = platform::GetFieldText<entry::Reserved81>(bytes);
  record.Location = platform::GetFieldText<entry::Location>(bytes);
  record.Plays = platform::GetFieldText<entry::Plays>(bytes);
  record.Reserved90 = platform::GetFieldText<entry::Reserved90>(bytes);
  record.Unused131 = platform::GetBytes<entry::Unused131>(bytes);
  return record;
}

InterBbsRecordBytes EncodeInterBbsHeader(const InterBbsHeader& record) {
  InterBbsRecordBytes bytes{};
  platform::SetBytes<header::Unused0>(bytes, record.Unused0);
  platform::SetText<header::PriorMonth>(bytes, record.PriorMonth);
  platform::SetText<header::PriorWinnerName>(bytes, record.PriorWinnerName);
  platform::SetText<header::WriterVersion>(bytes, record.WriterVersion);
  platform::SetBytes<header::Unused54>(bytes, record.Unused54);
  platform::SetDouble<header::PriorWinnerScore>(bytes, record.PriorWinnerScore);
  platform::SetBytes<header::Unused68>(bytes, record.Unused68);
  platform::SetText<header::PriorWinnerBbs>(bytes, record.PriorWinnerBbs);
  platform::SetText<header::LeagueMonth>(bytes, record.LeagueMonth);
  platform::SetBytes<header::Unused117>(bytes, record.Unused117);
  return bytes;
}

InterBbsRecordBytes EncodeInterBbsEntry(const InterBbsEntry& record) {
  InterBbsRecordBytes bytes{};
  platform::SetText<entry::Bbs>(bytes, record.Bbs);
  platform::SetText<entry::Name>(bytes, record.Name);
  platform::SetDouble<entry::Score>(bytes, record.Score);
  platform::SetText<entry::GameTag>(bytes, record.GameTag);
  platform::SetText<entry::Date>(bytes, record.Date);
  platform::SetText<entry::Reserved81>(bytes, record.Reserved81);
  platform::SetText<entry::Location>(bytes, record.Location);
  platform::SetText<entry::Plays>(bytes, record.Plays);
  platform::SetText<entry::Reserved90>(bytes, record.Reserved90);
  platform::SetBytes<entry::Unused131>(bytes, record.Unused131);
  return bytes;
}

InterBbsContent DecodeInterBbsContent(std::span<const Byte> bytes) {
  InterBbsContent content;
  if (bytes.size() < kInterBbsRecordSize) return content;
  content.Header = DecodeInterBbsHeader(bytes.first<kInterBbsRecordSize>());
  content.Entries.reserve(bytes.size() / kInterBbsRecordSize - 1);
  for (std::size_t at = kInterBbsRecordSize; at + kInterBbsRecordSize <= bytes.size();
       at += kInterBbsRecordSize) {
    content.Entries.push_back(DecodeInterBbsEntry(bytes.subspan(at).first<kInterBbsRecordSize>()));
  }
  return content;
}

std::vector<Byte> EncodeInterBbsContent(const InterBbsContent& content) {
  std::vector<Byte> bytes;
  EncodeInterBbsContent(content, bytes);
  return bytes;
}

void EncodeInterBbsContent(const InterBbsContent& content, std::vector<Byte>& bytes) {
  bytes.clear();
  bytes.reserve((content.Entries.size() + 1) * kInterBbsRecordSize);
  const InterBbsRecordBytes header = EncodeInterBbsHeader(content.Header);
  bytes.insert(bytes.end(), header.begin(), header.end());
  for (const InterBbsEntry& entry : content.Entries) {
    const InterBbsRecordBytes record = EncodeInterBbsEntry(entry);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
}

}  // namespace marlo::records
