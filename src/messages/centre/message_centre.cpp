#include "messages/centre/message_centre.h"

#include <string>

#include "door/output.h"
#include "messages/centre/read_notes.h"
#include "messages/centre/write_note.h"
#include "records/visit_values.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::messages {

void MessageCentre() {
  for (;;) {
    door::ClearScreen(0);
    session::ShowCentred("(}R})ead Your Messages   (}S})end Message   (}Q})uit  ", 11, 12,
                         {.Codes = true});
    const std::string key = session::ReadAnswer();
    if (key == "R" && records::Visit().WaitingCount > 0) {
      ReadWaitingNotes();
    } else if (key == "S") {
      WriteNewNote();
    } else if (key == "Q") {
      return;
    }
  }
}

}  // namespace marlo::messages
