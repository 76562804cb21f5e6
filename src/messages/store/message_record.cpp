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

}  // namespace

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
