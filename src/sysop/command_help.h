// What marlo-sysop says about itself, made from the table of commands: the overview, a group's
// help, a command's help and the version.
#pragma once

#include <string>

#include "sysop/command_table.h"

namespace marlo::sysop {

inline constexpr const char* kProgramName = "marlo-sysop";

// `marlo-sysop --help`: every command with its summary, and the exit status rule.
std::string OverviewHelp();
// `marlo-sysop exchange --help`: the group's commands.
std::string GroupHelp(const GroupSpec& group);
// `marlo-sysop player --help`: its usage, what it does and its options.
std::string CommandHelp(const CommandSpec& command);
// `marlo-sysop --version`.
std::string VersionText();

}  // namespace marlo::sysop
