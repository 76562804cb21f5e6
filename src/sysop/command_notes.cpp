// marlo-sysop notes, note SLOT --delete: the note file MARLO.MSG.
#include <limits>

#include "messages/store/waiting_messages.h"
#include "sysop/command_line.h"
#include "sysop/command_listing_files.h"
#include "sysop/commands.h"
#include "sysop/door_files.h"
#include "sysop/exit_status.h"
#include "sysop/listings.h"

namespace marlo::sysop {

int RunNotes(const Invocation& run) {
  std::vector<NumberedNote> notes;
  if (ListedFileThere(messages::kMessageFileName, "no notes", run.Err)) notes = ReadNotes();
  run.Out << (run.Has("--json") ? NotesJson(notes) : NotesText(notes));
  return kExitDone;
}

int RunNote(const Invocation& run) {
  const std::int64_t slot =
      WholeNumberArgument("SLOT", run.Operands[0], 1, std::numeric_limits<std::int32_t>::max());
  if (!DeleteNote(slot)) {
    RaiseDataProblem("no note in slot " + std::to_string(slot) + " of MARLO.MSG");
  }
  run.Out << "note in slot " << slot << " removed\n";
  return kExitDone;
}

}  // namespace marlo::sysop
