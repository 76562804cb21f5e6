// The command line of marlo-sysop: a command (two words for the exchange), its operands and its
// options. Parsing is pure; a command line that is not one of the commands raises error 5
// (illegal function call) with what is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::sysop {

enum class SysopCommand {
  kHelp,
  kCheck,
  kPlayers,
  kPlayer,
  kNotes,
  kNote,
  kInterBbs,
  kMaintenance,
  kExport,
  kImport,
};

struct SysopArgs {
  SysopCommand Command = SysopCommand::kHelp;
  std::vector<std::string> Operands;
  bool Help = false;                  // --help: show the command's help and do nothing else
  bool Json = false;                  // --json
  bool Delete = false;                // --delete
  std::optional<std::string> Config;  // --config FILE
  std::optional<double> Score;        // --score N
};

SysopArgs ParseSysopArgs(const std::vector<std::string>& args);

// The help text of a command (kHelp: the program's overview).
std::string CommandHelp(SysopCommand command);

}  // namespace marlo::sysop
