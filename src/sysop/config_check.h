// What the door makes of a configuration file, line by line: the meaning of each line, the value
// the door reads from it (through the door's own reader), and where the door would stop (an
// error) or silently take a default the sysop may not have meant (a warning). Then the door's
// directory and the shared files in it, as the account running the check may use them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "bbs/caller_state.h"

namespace marlo::sysop {

enum class CheckLevel { Ok, Warning, Error };

struct ConfigLineCheck {
  int Line = 0;  // in the file, from 1
  std::string Meaning;
  std::string Text;   // the line as written
  std::string Value;  // what the door reads
  CheckLevel Level = CheckLevel::Ok;
  std::string Problem;  // for a warning or an error
};

// A file or folder as the account running the check finds it.
struct FileAccess {
  bool Exists = false;
  bool Read = false;
  bool Write = false;  // for a folder: files can be made in it (write and search permission)
  unsigned Mode = 0;   // the permission bits
  std::string Owner;   // user and group: "sbbs:sbbs"
};

struct SharedFileCheck {
  std::string Path;  // as the door names it; the door's directory as its full path
  FileAccess Access;
  CheckLevel Level = CheckLevel::Ok;  // Ok or Warning
  std::string Problem;
};

struct ConfigCheck {
  std::vector<ConfigLineCheck> Lines;
  // The door's directory first, then each shared file that is there.
  std::vector<SharedFileCheck> Files;
  std::string Account;  // the account running the check
  // True when the door would run with the file: no errors.
  bool Runs() const;
};

struct ConfigCheckEnvironment {
  // Whether a file exists (any case, as the door opens it).
  std::function<bool(const std::string&)> FileExists;
  // The name the door opens for a path (platform::ResolveFileName): the parts that exist under
  // another case in their own letters.
  std::function<std::string(const std::string&)> OpenedName;
  // An environment variable, null when unset (the drop-file path's macros, MARLO_LINE).
  std::function<const char*(const char*)> Variable;
  // Reads the drop file at caller.DropFilePath through the door's reader of its format (GTUSER.BBS
  // with the port and node of the configuration already set); false when the door could not.
  std::function<bool(bbs::CallerState& caller)> ReadDropFile;
  // What the running account may do with a file, or with a folder (`folder`).
  std::function<FileAccess(const std::string& path, bool folder)> Access;
  std::string Account;         // the running account's name
  bool AccountIsRoot = false;  // root reads and writes any file
  std::string DoorDirectory;   // the working directory, where the door keeps its files
};

// `lines`: every line of the file without its line end.
ConfigCheck CheckConfiguration(std::span<const std::string> lines,
                               const ConfigCheckEnvironment& environment);

const char* CheckLevelName(CheckLevel level);

}  // namespace marlo::sysop
