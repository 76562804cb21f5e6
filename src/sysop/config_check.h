// What the door makes of a configuration file, line by line: the meaning of each line, the value
// the door reads from it (through the door's own reader), and where the door would stop (an
// error) or silently take a default the sysop may not have meant (a warning).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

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

struct ConfigCheck {
  std::vector<ConfigLineCheck> Lines;
  // True when the door would run with the file: no errors.
  bool Runs() const;
};

struct ConfigCheckEnvironment {
  // Whether a file exists (any case, as the door opens it).
  std::function<bool(const std::string&)> FileExists;
  // The name the door opens for a path (platform::ResolveFileName): the parts that exist under
  // another case in their own letters.
  std::function<std::string(const std::string&)> OpenedName;
  // An environment variable, null when unset (the drop-file path's macros).
  std::function<const char*(const char*)> Variable;
};

// `lines`: every line of the file without its line end.
ConfigCheck CheckConfiguration(std::span<const std::string> lines,
                               const ConfigCheckEnvironment& environment);

const char* CheckLevelName(CheckLevel level);

}  // namespace marlo::sysop
