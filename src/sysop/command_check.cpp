// marlo-sysop check CONFIG: what the door reads from a configuration file.
#include <cstdlib>

#include "platform/files.h"
#include "sysop/commands.h"
#include "sysop/config_check.h"
#include "sysop/exit_status.h"
#include "sysop/listings.h"

namespace marlo::sysop {

int RunCheck(const Invocation& run) {
  const std::vector<std::string> lines = platform::ReadTextLines(run.Operands[0]);
  const ConfigCheckEnvironment environment{
      [](const std::string& path) { return platform::FileExists(path); },
      [](const std::string& path) { return platform::ResolveFileName(path); },
      [](const char* name) -> const char* { return std::getenv(name); }};
  const ConfigCheck check = CheckConfiguration(lines, environment);
  run.Out << (run.Has("--json") ? ConfigCheckJson(check) : ConfigCheckText(check));
  return check.Runs() ? kExitDone : kExitDataProblem;
}

}  // namespace marlo::sysop
