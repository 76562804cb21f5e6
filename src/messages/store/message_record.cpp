#include "messages/store/message_record.h"

#include <limits>

#include "platform/text_field.h"

namespace marlo::messages {

NoteAddress ReadNoteAddress(std::span<const platform::Byte, kMessageRecordSize> record) {
  using namespace message_field;
  NoteAddress note;
  note.Status = platform::ReadInt16Le(record.subspan<kStatus, kStatusWidth>());
  note.ToName = platform::ReadText(record.subspan<kToName, kToNameWidth>());
  note.ToBbs = platform::ReadText(record.subspan<kToBbs, kToBbsWidth>());
  return note;
}

namespace {

// A text as a field of `width` holds it, without trailing blanks.
std::string_view AsStored(std::string_view text, std::size_t width) {
  return platform::TrimRight(text.substr(0, width));
}

template <std::size_t Offset, std::size_t Width>
std::string Field(std::span<const platform::Byte, kMessageRecordSize> bytes) {
  return platform::ReadText(bytes.subspan<Offset, Width>());
}

template <std::size_t Offset, std::size_t Width>
void PutField(MessageRecordBytes& bytes, std::string_view text) {
  platform::WriteText(std::span<platform::Byte, kMessageRecordSize>(bytes).subspan<Offset, Width>(),
                      text);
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
  using namespace message_field;
  MessageRecord note;
  note.Status = platform::ReadInt16Le(bytes.subspan<kStatus, kStatusWidth>());
  note.ToName = Field<kToName, kToNameWidth>(bytes);
  note.FromName = Field<kFromName, kFromNameWidth>(bytes);
  note.SentDate = Field<kSentDate, kSentDateWidth>(bytes);
  note.FromBbs = Field<kFromBbs, kFromBbsWidth>(bytes);
  note.ToBbs = Field<kToBbs, kToBbsWidth>(bytes);
  for (std::size_t line = 0; line < kTextLineSlots; ++line) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(kText + line * kNoteLineWidth);
    note.Text[line].assign(first, first + kNoteLineWidth);
  }
  note.Unused = bytes[kUnused];
  note.Subject = Field<kSubject, kSubjectWidth>(bytes);
  note.CheckSum = platform::ReadDoubleLe(bytes.subspan<kCheckSum, kCheckSumWidth>());
  note.Reserved = Field<kReserved, kReservedWidth>(bytes);
  return note;
}

MessageRecordBytes EncodeMessageRecord(const MessageRecord& note) {
  using namespace message_field;
  MessageRecordBytes bytes{};
  std::span<platform::Byte, kMessageRecordSize> all(bytes);
  platform::WriteInt16Le(all.subspan<kStatus, kStatusWidth>(), note.Status);
  PutField<kToName, kToNameWidth>(bytes, note.ToName);
  PutField<kFromName, kFromNameWidth>(bytes, note.FromName);
  PutField<kSentDate, kSentDateWidth>(bytes, note.SentDate);
  PutField<kFromBbs, kFromBbsWidth>(bytes, note.FromBbs);
  PutField<kToBbs, kToBbsWidth>(bytes, note.ToBbs);
  for (std::size_t line = 0; line < kTextLineSlots; ++line) {
    platform::WriteText(all.subspan(kText + line * kNoteLineWidth).first<kNoteLineWidth>(),
                        note.Text[line]);
  }
  bytes[kUnused] = note.Unused;
  PutField<kSubject, kSubjectWidth>(bytes, note.Subject);
  platform::WriteDoubleLe(all.subspan<kCheckSum, kCheckSumWidth>(), note.CheckSum);
  PutField<kReserved, kReservedWidth>(bytes, note.Reserved);
  return bytes;
}

double NoteCheckSum(std::string_view senderPlayerName, const MessageRecord& note) {
  using namespace message_field;
  return CodeSum(senderPlayerName, 30) + CodeSum(note.ToName, kToNameWidth) +
         CodeSum(note.Subject, kSubjectWidth) + CodeSum(note.Text[0], kNoteLineWidth);
}

std::int64_t FirstFreeSlot(std::span<const platform::Byte> fileBytes) {
  const std::size_t records = fileBytes.size() / kMessageRecordSize;
  for (std::size_t r = 0; r < records; ++r) {
    const auto status = fileBytes.subspan(r * kMessageRecordSize + message_field::kStatus)
                            .first<message_field::kStatusWidth>();
    if (platform::ReadInt16Le(status) != kNoteLive) return static_cast<std::int64_t>(r) + 1;
  }
  return static_cast<std::int64_t>(records) + 1;
}

bool NoteIsFor(const NoteAddress& note, std::string_view playerName, std::string_view bbsName) {
  if (note.Status != kNoteLive) return false;
  return platform::TrimRight(note.ToName) == AsStored(playerName, message_field::kToNameWidth) &&
         platform::TrimRight(note.ToBbs) == AsStored(bbsName, message_field::kToBbsWidth);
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
