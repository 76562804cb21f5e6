// marlo-sysop web: the standings as a web page and as JSON, for the BBS's web site.
#include "sysop/command_help.h"
#include "sysop/commands.h"
#include "sysop/door_setup.h"
#include "sysop/exit_status.h"
#include "sysop/web_site.h"

namespace marlo::sysop {

int RunWeb(const Invocation& run) {
  const WebSiteReport report = MakeWebSite(run.Operands[0], ReadDoorSetup(*run.Value("--config")));
  for (const std::string& path : report.Written) run.Out << path << "\n";
  for (const std::string& problem : report.Problems) {
    run.Err << kProgramName << ": " << problem << "\n";
  }
  return report.Problems.empty() ? kExitDone : kExitDataProblem;
}

}  // namespace marlo::sysop
