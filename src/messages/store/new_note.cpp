#include "messages/store/new_note.h"

#include <cstdio>

#include "messages/store/note_lines.h"
#include "platform/text_field.h"

namespace marlo::messages {

std::string NoteDate(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month % 100, day % 100, year % 10000);
  return text;
}

MessageRecord NewNote(const NoteHeader& header, std::string_view body) {
  namespace layout = message_record_layout;
  MessageRecord note;
  note.Status = kNoteLive;
  note.ToName = platform::FitField(header.ToName, layout::ToName.Width);
  note.FromName = platform::FitField(header.FromPlayerName, layout::FromName.Width);
  note.SentDate = platform::FitField(header.SentDate, layout::SentDate.Width);
  note.FromBbs = platform::FitField(header.FromBbs, layout::FromBbs.Width);
  note.ToBbs = platform::FitField(header.ToBbs, layout::ToBbs.Width);
  note.Subject = platform::FitField(header.Subject, layout::Subject.Width);
  const std::array<std::string, kNoteLines> lines = SplitNoteLines(body);
  for (std::size_t i = 0; i < kNoteLines; ++i) {
    note.Text[i] = platform::FitField(lines[i], kNoteLineWidth);
  }
  note.CheckSum = NoteCheckSum(header.FromPlayerName, note);
  return note;
}

}  // namespace marlo::messages
