// marlo-sysop interbbs: the inter-BBS standings MARLO.ISC.
#include "platform/clock.h"
#include "records/interbbs_file.h"
#include "records/interbbs_standings.h"
#include "sysop/command_listing_files.h"
#include "sysop/commands.h"
#include "sysop/exit_status.h"
#include "sysop/listings.h"

namespace marlo::sysop {

int RunInterBbs(const Invocation& run) {
  std::optional<records::InterBbsContent> content;
  if (ListedFileThere(records::kInterBbsFileName, "no standings", run.Err)) {
    content = records::ReadInterBbsContent();
    records::SortInterBbsStandings(content->Entries);
  }
  const records::InterBbsHeader* header = content ? &content->Header : nullptr;
  const std::span<const records::InterBbsEntry> entries =
      content ? std::span<const records::InterBbsEntry>(content->Entries)
              : std::span<const records::InterBbsEntry>();
  const platform::ClockTime today = platform::ClockNow();
  run.Out << (run.Has("--json") ? InterBbsJson(header, entries, today)
                                : InterBbsText(header, entries, today));
  return kExitDone;
}

}  // namespace marlo::sysop
