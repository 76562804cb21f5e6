// The door's command line as a BBS writes it: the configuration file's name first, then any of
// LOCAL, /FD (open the line in FOSSIL mode), an IRQ switch such as /7, or %IRQ% (take the IRQ from
// the environment). The switches are whole words in any case, anywhere on the line; a word that
// only holds one (a path under /usr/local, a folder named /fd) is no switch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::session {

struct CommandLine {
  std::string Text;         // the words after the program name, joined by blanks, upper-cased
  std::string CommandTail;  // the configuration file's name (the first word) as written
  bool IsLocal = false;     // a word "LOCAL"
  std::int16_t UseFossil = 0;
  std::int16_t ComIrq = 0;
};

using EnvironmentLookup = std::function<const char*(const char*)>;

// Pure: the arguments after the program name, and a way to read the environment (IRQ).
CommandLine ParseCommandLine(const std::vector<std::string>& args, const EnvironmentLookup& env);

}  // namespace marlo::session
