#include "sysop/command_help.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/version.h"

namespace marlo::sysop {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Two columns: the left ones padded to the widest.
std::string Columns(const Rows& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  std::string text;
  for (const auto& [left, right] : rows) {
    text += "  " + left + std::string(width - left.size() + 2, ' ') + right + "\n";
  }
  return text;
}

// "usage: marlo-sysop WORDS FORM", one line per form of the usage.
std::string UsageLines(const std::string& words, std::string_view usage) {
  std::string text;
  std::string_view lead = "usage: ";
  while (true) {
    const std::size_t end = usage.find('\n');
    const std::string_view form = usage.substr(0, end);
    text += std::string(lead) + kProgramName + " " + words;
    if (!form.empty()) text += " " + std::string(form);
    text += "\n";
    lead = "       ";
    if (end == std::string_view::npos || end + 1 == usage.size()) break;
    usage.remove_prefix(end + 1);
  }
  return text;
}

constexpr std::string_view kExitStatus =
    "exit status: 0 done, 1 a problem found in the data, 2 a bad command line,\n"
    "3 a file that could not be read or written.\n";

}  // namespace

std::string OverviewHelp() {
  Rows rows;
  for (const CommandSpec& command : Commands()) {
    rows.emplace_back(CommandWords(command), std::string(command.Summary));
  }
  return UsageLines("COMMAND [OPERANDS] [OPTIONS]", "") + "       " + kProgramName +
         " --help | --version\n"
         "\n"
         "The sysop's tools for the MARLO POKER door, run in the door's directory. They\n"
         "read and change the door's files with the door's own formats and locks, so they\n"
         "may run while callers play.\n"
         "\n"
         "commands:\n" +
         Columns(rows) + "\n'" + kProgramName + " COMMAND --help' tells more about a command.\n\n" +
         std::string(kExitStatus);
}

std::string GroupHelp(const GroupSpec& group) {
  const std::string name(group.Name);
  Rows rows;
  for (const CommandSpec& command : Commands()) {
    if (command.Group == group.Name) {
      rows.emplace_back(std::string(command.Name), std::string(command.Summary));
    }
  }
  return UsageLines(name + " COMMAND [OPERANDS] [OPTIONS]", "") + "\n" +
         std::string(group.Description) + "\ncommands:\n" + Columns(rows) + "\n'" + kProgramName +
         " " + name + " COMMAND --help' tells more about a command.\n";
}

std::string CommandHelp(const CommandSpec& command) {
  Rows rows;
  for (const OptionSpec& option : command.Options) {
    if (option.Name.empty()) continue;
    std::string left(option.Name);
    if (!option.Value.empty()) left += " " + std::string(option.Value);
    rows.emplace_back(left, std::string(option.Help));
  }
  rows.emplace_back("--help", "show this help");
  return UsageLines(CommandWords(command), command.Usage) + "\n" +
         std::string(command.Description) + "\noptions:\n" + Columns(rows);
}

std::string VersionText() {
  return std::string(kProgramName) + " (MARLO POKER) " + std::string(platform::kDoorVersion) + "\n";
}

}  // namespace marlo::sysop
