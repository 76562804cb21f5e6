#include "sysop/command_line.h"

#include <algorithm>

#include "platform/strict_integer.h"
#include "sysop/command_help.h"
#include "sysop/exit_status.h"
#include "sysop/spelling.h"

namespace marlo::sysop {
namespace {

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }
// "-" alone is an operand (a file named so), as in most programs.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

const GroupSpec* FindGroup(std::string_view name) {
  for (const GroupSpec& group : Groups()) {
    if (group.Name == name) return &group;
  }
  return nullptr;
}

const CommandSpec* FindCommand(std::string_view group, std::string_view name) {
  for (const CommandSpec& command : Commands()) {
    if (command.Group == group && command.Name == name) return &command;
  }
  return nullptr;
}

// The words that may stand where `word` stands: the commands of a group, or the commands of
// their own and the groups.
std::vector<std::string_view> WordsAt(const GroupSpec* group) {
  std::vector<std::string_view> words;
  for (const CommandSpec& command : Commands()) {
    if (command.Group == (group != nullptr ? group->Name : std::string_view())) {
      words.push_back(command.Name);
    }
  }
  if (group == nullptr) {
    for (const GroupSpec& g : Groups()) words.push_back(g.Name);
  }
  return words;
}

std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

std::string ListOf(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) text += k + 1 == words.size() ? " or " : ", ";
    text += words[k];
  }
  return text;
}

const OptionSpec* FindOption(const CommandSpec& command, std::string_view name) {
  for (const OptionSpec& option : command.Options) {
    if (!option.Name.empty() && option.Name == name) return &option;
  }
  return nullptr;
}

std::vector<std::string_view> OptionNames(const CommandSpec& command) {
  std::vector<std::string_view> names;
  for (const OptionSpec& option : command.Options) {
    if (!option.Name.empty()) names.push_back(option.Name);
  }
  names.push_back("--help");
  return names;
}

// The command's operands and options, from args[from] on.
CommandArgs ReadCommandArgs(const CommandSpec& command, const std::vector<std::string>& args,
                            std::size_t from, bool& help) {
  const std::string words = CommandWords(command);
  auto fail = [&words](const std::string& what) { throw UsageError(what, words); };
  CommandArgs read;
  bool optionsEnd = false;
  for (std::size_t k = from; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (optionsEnd || !IsOption(arg)) {
      read.Operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (IsHelp(arg)) {
      help = true;
      return read;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const OptionSpec* option = FindOption(command, name);
    if (option == nullptr) {
      fail(words + " has no option " + name + "." + DidYouMean(name, OptionNames(command)));
    }
    if (read.Has(name)) fail(name + " is given twice");
    std::string value;
    if (option->Value.empty()) {
      if (equals != std::string::npos) fail(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (k + 1 < args.size()) {
      value = args[++k];
    } else {
      fail(name + " needs a value: " + name + " " + std::string(option->Value));
    }
    read.Options.emplace_back(name, std::move(value));
  }

  if (read.Operands.size() < command.MinOperands) {
    fail(words + " is missing an operand (usage: " + kProgramName + " " + words + " " +
         std::string(command.Usage.substr(0, command.Usage.find('\n'))) + ")");
  }
  if (command.MaxOperands != kAnyNumber && read.Operands.size() > command.MaxOperands) {
    fail(words + " takes " +
         (command.MaxOperands == 0 ? std::string("no operands")
                                   : "at most " + std::to_string(command.MaxOperands)) +
         ", not " + Quoted(read.Operands[command.MaxOperands]));
  }
  for (const OptionSpec& option : command.Options) {
    if (option.Required && !read.Has(option.Name)) {
      fail(words + " needs " + std::string(option.Name) + " " + std::string(option.Value));
    }
  }
  return read;
}

}  // namespace

bool CommandArgs::Has(std::string_view option) const { return Value(option).has_value(); }

std::optional<std::string> CommandArgs::Value(std::string_view option) const {
  for (const auto& [name, value] : Options) {
    if (name == option) return value;
  }
  return std::nullopt;
}

std::string CommandWords(const CommandSpec& command) {
  return command.Group.empty() ? std::string(command.Name)
                               : std::string(command.Group) + " " + std::string(command.Name);
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  if (args.empty()) throw UsageError("no command given");
  const std::string& first = args[0];
  if (IsOption(first)) {
    const bool alone = args.size() == 1;
    if (alone && IsHelp(first)) return line;
    if (alone && first == "--version") {
      line.What = CommandLine::Action::ShowVersion;
      return line;
    }
    if (IsHelp(first) || first == "--version") {
      throw UsageError(first + " comes alone, or after a command for its help");
    }
    throw UsageError("a command comes first, not the option " + first);
  }

  std::size_t from = 1;
  line.Group = FindGroup(first);
  if (line.Group != nullptr) {
    const std::string group(line.Group->Name);
    const std::vector<std::string_view> commands = WordsAt(line.Group);
    if (args.size() < 2) throw UsageError(group + " needs a command: " + ListOf(commands), group);
    if (IsHelp(args[1])) return line;
    line.Command = FindCommand(group, args[1]);
    if (line.Command == nullptr) {
      throw UsageError(
          Quoted(args[1]) + " is not a command of " + group + "." + DidYouMean(args[1], commands),
          group);
    }
    from = 2;
  } else {
    line.Command = FindCommand("", first);
    if (line.Command == nullptr) {
      throw UsageError(Quoted(first) + " is not a command." + DidYouMean(first, WordsAt(nullptr)));
    }
  }
  bool help = false;
  line.Args = ReadCommandArgs(*line.Command, args, from, help);
  line.What = help ? CommandLine::Action::ShowHelp : CommandLine::Action::Run;
  return line;
}

std::int64_t WholeNumberArgument(std::string_view what, std::string_view text, std::int64_t low,
                                 std::int64_t high) {
  const std::optional<std::int64_t> number = platform::ParseInteger<std::int64_t>(text, low, high);
  if (!number) {
    throw UsageError(std::string(what) + " takes a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", not " + Quoted(text));
  }
  return *number;
}

}  // namespace marlo::sysop
