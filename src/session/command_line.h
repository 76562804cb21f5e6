// The door's command line as a BBS writes it: the configuration file's name first, then any of
// LOCAL, /FD (open the line in FOSSIL mode), an IRQ switch such as /7, or %IRQ% (take the IRQ from
// the environment). Every test is made on the upper-cased text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::session {

struct CommandLine {
  std::string Text;         // the words after the program name, joined by blanks, upper-cased
  std::string CommandTail;  // the configuration file's name (the first word), trimmed
  bool IsLocal = false;     // "LOCAL" anywhere in the line
  std::int16_t UseFossil = 0;
  std::int16_t ComIrq = 0;
};

using EnvironmentLookup = std::function<const char*(const char*)>;

// Pure: the arguments after the program name, and a way to read the environment (IRQ).
CommandLine ParseCommandLine(const std::vector<std::string>& args, const EnvironmentLookup& env);

}  // namespace marlo::session
