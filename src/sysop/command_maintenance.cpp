// marlo-sysop maintenance: the monthly reset on demand.
#include "sysop/commands.h"
#include "sysop/door_files.h"
#include "sysop/door_setup.h"
#include "sysop/exit_status.h"

namespace marlo::sysop {

int RunMaintenance(const Invocation& run) {
  const std::size_t players = RunMonthlyMaintenance(ReadDoorSetup(*run.Value("--config")));
  run.Out << "monthly reset done: " << players << " player record(s) archived and removed\n";
  return kExitDone;
}

}  // namespace marlo::sysop
