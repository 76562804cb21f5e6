// marlo-sysop's command line read against the table of commands (command_table.h): the words
// of a command come first (a group's word, then its command's), then its operands and options in
// any order. `--` ends the options; `--name=value` and `--name value` are the same. A command line
// that is not one of the commands raises UsageError with what is wrong and, for a misspelt
// command or option, the nearest ones. Pure: nothing is read or printed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sysop/command_table.h"

namespace marlo::sysop {

struct CommandLine {
  enum class Action {
    Run,          // run Command with Args
    ShowHelp,     // the help of Command, else of Group, else the overview
    ShowVersion,  // marlo-sysop --version
  };
  Action What = Action::ShowHelp;
  const CommandSpec* Command = nullptr;
  const GroupSpec* Group = nullptr;
  CommandArgs Args;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// An operand or option value that must be a whole number from low to high (strict: digits only);
// anything else raises UsageError naming `what` ("--score", "SLOT").
std::int64_t WholeNumberArgument(std::string_view what, std::string_view text, std::int64_t low,
                                 std::int64_t high);

}  // namespace marlo::sysop
