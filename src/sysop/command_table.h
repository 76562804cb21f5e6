// marlo-sysop's commands: one row each in the table of command_table.cpp, the way ninja's tools
// and tmux's cmd_entry are written. Everything the program says about a command comes from its
// row: the overview (`marlo-sysop --help`), the command's own --help, a group's --help, and the
// "did you mean" for a misspelt command or option. The command line is checked against the row
// (operand count, options known, values given, options required) before the row's function runs.
//
// Adding a command:
//   1. Write the function that runs it, `int RunName(const Invocation&)`, in the file of its
//      topic (command_NAME.cpp), and declare it in commands.h. It takes its operands and options
//      from the Invocation, prints its result on Out and notes on Err, and returns kExitDone or
//      kExitDataProblem; it raises UsageError for a bad value or a combination of options its
//      row cannot express, DataProblem for a problem found in the data (exit_status.h).
//   2. Add its row to the table in command_table.cpp, with designated initialisers:
//        {.Name = "key",
//         .Usage = "[--json]",
//         .Summary = "show this BBS's league key",
//         .Description = "...",
//         .Options = {{{.Name = "--json", .Help = "the key as JSON"}}},
//         .Run = RunKey},
//      The overview lists the commands in table order. --help needs no row of its own.
//   3. Add it to the README's command table and to man/marlo-sysop.8.
// Adding a group of commands (`exchange export`, `members add`): add its row to the groups'
// table (name, summary, description) and give each of its commands `.Group = "members"`. The
// group's word then leads to its commands, `marlo-sysop members --help` lists them, and the
// overview lists each one as "members add".
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlo::sysop {

struct OptionSpec {
  std::string_view Name{};   // "--config"; an empty name ends the row's options
  std::string_view Value{};  // what the option takes ("FILE"); empty for a switch
  std::string_view Help{};   // its line in the command's --help
  bool Required = false;
};

inline constexpr std::size_t kMostOptions = 6;
inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

// What a command was given, checked against its row: operands in order, options by name.
struct CommandArgs {
  std::vector<std::string> Operands;
  std::vector<std::pair<std::string, std::string>> Options;  // name, value ("" for a switch)

  bool Has(std::string_view option) const;
  // The option's value; nullopt when it was not given.
  std::optional<std::string> Value(std::string_view option) const;
};

struct Invocation : CommandArgs {
  std::ostream& Out;  // the command's result
  std::ostream& Err;  // notes and problems, each line after "marlo-sysop: "
};

struct CommandSpec {
  std::string_view Group{};  // the group's word ("exchange"); empty for a command of its own
  std::string_view Name{};
  // What follows the command's words on its command line; one line per form of the command.
  std::string_view Usage{};
  std::string_view Summary{};      // its line in the overview, a few words
  std::string_view Description{};  // the body of its --help, lines of up to 100 columns
  std::size_t MinOperands = 0;
  std::size_t MaxOperands = 0;  // kAnyNumber: no limit
  std::array<OptionSpec, kMostOptions> Options{};
  int (*Run)(const Invocation&) = nullptr;
};

struct GroupSpec {
  std::string_view Name{};
  std::string_view Summary{};
  std::string_view Description{};
};

// The rows, in the order the overview lists them.
std::span<const CommandSpec> Commands();
std::span<const GroupSpec> Groups();

// "exchange export", "players".
std::string CommandWords(const CommandSpec& command);

}  // namespace marlo::sysop
