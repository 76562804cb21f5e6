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

bool NoteIsFor(const NoteAddress& note, std::string_view playerName, std::string_view bbsName) {
  if (note.Status != kNoteLive) return false;
  std::string_view name = platform::TrimRight(playerName);
  if (name.size() > message_field::kToNameWidth) {
    name = platform::TrimRight(name.substr(0, message_field::kToNameWidth));
  }
  return platform::TrimRight(note.ToName) == name &&
         platform::TrimRight(note.ToBbs) == platform::TrimRight(bbsName);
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
