#include "messages/store/message_record.h"

#include <limits>

#include "platform/text_field.h"

namespace marlo::messages {

namespace layout = message_record_layout;

NoteAddress ReadNoteAddress(std::span<const platform::Byte, kMessageRecordSize> record) {
  NoteAddress note;
  note.Status = platform::GetInt16<layout::Status>(record);
  note.ToName = platform::GetText<layout::ToName>(record);
  note.ToBbs = platform::GetText<layout::ToBbs>(record);
  return note;
}

namespace {

// A text as a field of `width` holds it, without trailing blanks.
std::string_view AsStored(std::string_view text, std::size_t width) {
  return platform::TrimRight(text.substr(0, width));
}

// A field as the record holds it: blank-filled or cut to its width.
std::uint32_t CodeSum(std::string_view text, std::size_t width) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < width; ++i) {
    sum += i < text.size() ? static_cast<unsigned char>(text[i]) : static_cast<unsigned char>(' ');
  }
  return sum;
}

}  // namespace

MessageRecord DecodeMessageRecord(std::span<const platform::Byte, kMessageRecordSize> bytes) {
  MessageRecord note;
  note.Status = platform::GetInt16<layout::Status>(bytes);
  note.ToName = platform::GetText<layout::ToName>(bytes);
  note.FromName = platform::GetText<layout::FromName>(bytes);
  note.SentDate = platform::GetText<layout::SentDate>(bytes);
  note.FromBbs = platform::GetText<layout::FromBbs>(bytes);
  note.ToBbs = platform::GetText<layout::ToBbs>(bytes);
  const auto text = platform::FieldBytes<layout::Text>(bytes);
  for (std::size_t line = 0; line < kTextLineSlots; ++line) {
    note.Text[line] =
        platform::ReadText(text.subspan(line * kNoteLineWidth).first<kNoteLineWidth>());
  }
  note.Unused = platform::GetByte<layout::Unused>(bytes);
  note.Subject = platform::GetText<layout::Subject>(bytes);
  note.CheckSum = platform::GetDouble<layout::CheckSum>(bytes);
  note.Reserved = platform::GetText<layout::Reserved>(bytes);
  return note;
}

MessageRecordBytes EncodeMessageRecord(const MessageRecord& note) {
  MessageRecordBytes bytes{};
  platform::SetInt16<layout::Status>(bytes, note.Status);
  platform::SetText<layout::ToName>(bytes, note.ToName);
  platform::SetText<layout::FromName>(bytes, note.FromName);
  platform::SetText<layout::SentDate>(bytes, note.SentDate);
  platform::SetText<layout::FromBbs>(bytes, note.FromBbs);
  platform::SetText<layout::ToBbs>(bytes, note.ToBbs);
  const auto text = platform::FieldBytes<layout::Text>(bytes);
  for (std::size_t line = 0; line < kTextLineSlots; ++line) {
    platform::WriteText(text.subspan(line * kNoteLineWidth).first<kNoteLineWidth>(),
                        note.Text[line]);
  }
  platform::SetByte<layout::Unused>(bytes, note.Unused);
  platform::SetText<layout::Subject>(bytes, note.Subject);
  platform::SetDouble<layout::CheckSum>(bytes, note.CheckSum);
  platform::SetText<layout::Reserved>(bytes, note.Reserved);
  return bytes;
}

double NoteCheckSum(std::string_view senderPlayerName, const MessageRecord& note) {
  return CodeSum(senderPlayerName, 30) + CodeSum(note.ToName, layout::ToName.Width) +
         CodeSum(note.Subject, layout::Subject.Width) + CodeSum(note.Text[0], kNoteLineWidth);
}

std::int64_t FirstFreeSlot(std::span<const platform::Byte> fileBytes) {
  const std::size_t records = fileBytes.size() / kMessageRecordSize;
  for (std::size_t r = 0; r < records; ++r) {
    const auto record = fileBytes.subspan(r * kMessageRecordSize).first<kMessageRecordSize>();
    if (platform::GetInt16<layout::Status>(record) != kNoteLive) {
      return static_cast<std::int64_t>(r) + 1;
    }
  }
  return static_cast<std::int64_t>(records) + 1;
}

bool NoteIsFor(const NoteAddress& note, std::string_view playerName, std::string_view bbsName) {
  if (note.Status != kNoteLive) return false;
  return platform::TrimRight(note.ToName) == AsStored(playerName, layout::ToName.Width) &&
         platform::TrimRight(note.ToBbs) == AsStored(bbsName, layout::ToBbs.Width);
}

std::int16_t CountNotesFor(std::span<const platform::Byte> fileBytes, std::string_view playerName,
                           std::string_view bbsName) {
  std::int16_t count = 0;
  const std::size_t records = fileBytes.size() / kMessageRecordSize;
  for (std::size_t r = 0; r < records; ++r) {
    auto record = fileBytes.subspan(r * kMessageRecordSize).first<kMessageRecordSize>();
    if (NoteIsFor(ReadNoteAddress(record), playerName, bbsName) &&
        count < std::numeric_limits<std::int16_t>::max()) {
      ++count;
    }
  }
  return count;
}

}  // namespace marlo::messages
