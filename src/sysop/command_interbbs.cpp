// marlo-sysop interbbs: the inter-BBS standings MARLO.ISC.
#include "records/interbbs_standings.h"
#include "sysop/commands.h"
#include "sysop/door_files.h"
#include "sysop/exit_status.h"
#include "sysop/listings.h"

namespace marlo::sysop {

int RunInterBbs(const Invocation& run) {
  InterBbsContent content = ReadInterBbs();
  records::SortInterBbsStandings(content.Entries);
  run.Out << (run.Has("--json") ? InterBbsJson(content.Header, content.Entries)
                                : InterBbsText(content.Header, content.Entries));
  return kExitDone;
}

}  // namespace marlo::sysop
