// marlo-sysop check CONFIG: what the door reads from a configuration file, and what the account
// running the check may do with the door's directory and shared files.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bbs/drop_files.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "sysop/commands.h"
#include "sysop/config_check.h"
#include "sysop/exit_status.h"
#include "sysop/listings.h"

namespace marlo::sysop {
namespace {

std::string UserName(uid_t uid) {
  const passwd* user = getpwuid(uid);
  return user != nullptr ? user->pw_name : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
  const group* found = getgrgid(gid);
  return found != nullptr ? found->gr_name : std::to_string(gid);
}

// The drop file through the door's reader for its format; false where the door's reading
// fails (the check's line 1 reports a drop file that is not there).
bool ReadDropFileAsTheDoor(bbs::CallerState& caller) {
  const char* pcbdat = std::getenv("PCBDAT");
  try {
    const bbs::PcboardCall call =
        bbs::ReadDropFileOfType(caller, bbs::ChooseDropFile(caller.DropFilePath),
                                platform::ClockNow(), pcbdat != nullptr ? pcbdat : "");
    return call == bbs::PcboardCall::kCaller;
  } catch (const platform::DoorError&) {
    return false;
  }
}

// The effective account's permissions, as the kernel grants them (root's included).
FileAccess AccessOf(const std::string& path, bool folder) {
  FileAccess access;
  const std::string resolved = platform::ResolveFileName(path);
  struct stat status {};
  if (stat(resolved.c_str(), &status) != 0) return access;
  const int search = folder ? X_OK : 0;
  access.Exists = true;
  access.Read = faccessat(AT_FDCWD, resolved.c_str(), R_OK | search, AT_EACCESS) == 0;
  access.Write = faccessat(AT_FDCWD, resolved.c_str(), W_OK | search, AT_EACCESS) == 0;
  access.Mode = status.st_mode & 07777;
  access.Owner = UserName(status.st_uid) + ":" + GroupName(status.st_gid);
  return access;
}

}  // namespace

int RunCheck(const Invocation& run) {
  const std::vector<std::string> lines = platform::ReadTextLines(run.Operands[0]);
  const ConfigCheckEnvironment environment{
      .FileExists = [](const std::string& path) { return platform::FileExists(path); },
      .OpenedName = [](const std::string& path) { return platform::ResolveFileName(path); },
      .Variable = [](const char* name) -> const char* { return std::getenv(name); },
      .ReadDropFile = ReadDropFileAsTheDoor,
      .Access = AccessOf,
      .Account = UserName(geteuid()),
      .AccountIsRoot = geteuid() == 0,
      .DoorDirectory = std::filesystem::current_path().string()};
  const ConfigCheck check = CheckConfiguration(lines, environment);
  run.Out << (run.Has("--json") ? ConfigCheckJson(check) : ConfigCheckText(check));
  return check.Runs() ? kExitDone : kExitDataProblem;
}

}  // namespace marlo::sysop
