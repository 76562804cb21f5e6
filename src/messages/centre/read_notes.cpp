#include "messages/centre/read_notes.h"

#include <span>

#include "bbs/caller_state.h"
#include "door/output.h"
#include "messages/centre/note_display.h"
#include "messages/centre/write_note.h"
#include "messages/store/message_file.h"
#include "platform/text_field.h"
#include "records/visit_values.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::messages {
namespace {

void ShowNote(const MessageRecord& note) {
  door::ClearScreen(0);
  const auto nameAtBbs = [](std::string_view name, std::string_view bbs) {
    return std::string(platform::TrimRight(name)) + ", " + std::string(bbs);
  };
  ShowHeaderLine(1, 10, "  To: ", nameAtBbs(note.ToName, note.ToBbs));
  ShowHeaderLine(2, 15, "From: ", nameAtBbs(note.FromName, note.FromBbs));
  ShowHeaderLine(3, 10, "Date: ", note.SentDate);
  ShowHeaderLine(4, 15, "Subj: ", note.Subject);
  ShowNoteLines(std::span(note.Text).first<kNoteLines>(), 7, 15);
}

}  // namespace

void ReadWaitingNotes() {
  records::VisitValues& visit = records::Visit();
  MessageFile file;
  const std::int64_t count = file.RecordCount();  // notes arriving meanwhile wait for next time
  for (std::int64_t number = 1; number <= count; ++number) {
    const MessageRecordBytes bytes = file.ReadNote(number);
    if (!NoteIsFor(ReadNoteAddress(bytes), visit.PlayerName, bbs::Caller().BbsName)) continue;
    const MessageRecord note = DecodeMessageRecord(bytes);
    ShowNote(note);
    session::ShowCentred("({R{)eply to Message   ({ENTER{) for Next Message", 12, 20,
                         {.Codes = true});
    const bool answer = session::ReadAnswer() == "R";
    file.MarkRead(number, bytes);
    if (visit.WaitingCount > 0) --visit.WaitingCount;
    if (answer) WriteReply(file, note);
  }
}

}  // namespace marlo::messages
