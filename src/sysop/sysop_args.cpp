#include "sysop/sysop_args.h"

#include <array>
#include <charconv>

#include "platform/error.h"

namespace marlo::sysop {
namespace {

struct CommandSpec {
  SysopCommand Command;
  const char* Name;
  std::size_t MinOperands;
  std::size_t MaxOperands;  // 0 with MinOperands 1: any number
  bool Json;
  bool Config;  // --config allowed
  bool ConfigRequired;
  bool PlayerEdit;  // --score / --delete
  bool NoteDelete;
  const char* Help;
};

constexpr std::size_t kAny = static_cast<std::size_t>(-1);

const std::array<CommandSpec, 9> kCommands = {{
    {SysopCommand::kCheck, "check", 1, 1, true, false, false, false, false,
     "usage: marlo-sysop check CONFIG [--json]\n"
     "Shows every line of a configuration file: its number, what it means, the line as written,\n"
     "the value the door reads from it, and an error where the door would stop or a warning where\n"
     "it silently takes a default. Exit status 0 only when the door would run with the file.\n"},
    {SysopCommand::kPlayers, "players", 0, 0, true, false, false, false, false,
     "usage: marlo-sysop players [--json]\n"
     "Lists the player file MARLO.USR of the working directory: record, name, score, games this\n"
     "month and today, last play and colour.\n"},
    {SysopCommand::kPlayer, "player", 1, 1, false, true, false, true, false,
     "usage: marlo-sysop player NAME --score N\n"
     "       marlo-sysop player NAME --delete [--config FILE]\n"
     "Sets the score of the player NAME (any case) in MARLO.USR to the whole number N, or removes\n"
     "the player from it; with --config, --delete also removes this BBS's entry of the player\n"
     "from the inter-BBS standings MARLO.ISC. Exit status 1 when there is no such player.\n"},
    {SysopCommand::kNotes, "notes", 0, 0, true, false, false, false, false,
     "usage: marlo-sysop notes [--json]\n"
     "Lists every slot of the note file MARLO.MSG: slot, sender and BBS, recipient and BBS,\n"
     "date, subject, and whether it has been read (a read slot is free for a later note).\n"},
    {SysopCommand::kNote, "note", 1, 1, false, false, false, false, true,
     "usage: marlo-sysop note SLOT --delete\n"
     "Removes the note in slot SLOT of MARLO.MSG: the slot is freed as if the note was read.\n"},
    {SysopCommand::kInterBbs, "interbbs", 0, 0, true, false, false, false, false,
     "usage: marlo-sysop interbbs [--json]\n"
     "Shows the inter-BBS standings MARLO.ISC: the header with last month's winner, then the\n"
     "entries in standings order.\n"},
    {SysopCommand::kMaintenance, "maintenance", 0, 0, false, true, true, false, false,
     "usage: marlo-sysop maintenance --config FILE\n"
     "Runs the monthly reset now, as the first game of a new month does: the best player of\n"
     "MARLO.USR (score above 0) goes into the hall of fame LRKHOF.ASC / LRKHOF.ANS (copied and\n"
     "trimmed as the configuration says), then MARLO.USR is deleted.\n"},
    {SysopCommand::kExport, "export", 1, 1, false, true, true, false, false,
     "usage: marlo-sysop exchange export DIR --config FILE\n"
     "Writes one league packet into DIR and prints its path: this BBS's entries of MARLO.ISC\n"
     "(its players copied in first when the configuration has inter-BBS standings on) and the\n"
     "notes of MARLO.MSG to players of other BBSes, which leave MARLO.MSG with the packet.\n"},
    {SysopCommand::kImport, "import", 1, kAny, false, true, true, false, false,
     "usage: marlo-sysop exchange import FILE... --config FILE\n"
     "Takes in league packets from other BBSes, in any order, the same packet any number of\n"
     "times: each BBS's standings entries become those of its newest packet, notes to this BBS's\n"
     "players are delivered once, entries of earlier months are removed (the first import of a\n"
     "month names last month's winner in the header), and MARLO.T10 lists the league's ten best.\n"
     "A damaged or cut packet, or one that claims to come from this BBS, is refused whole and\n"
     "changes nothing; the others are still taken. Exit status 1 when a packet was refused.\n"},
}};

constexpr const char* kOverview =
    "usage: marlo-sysop COMMAND [OPTIONS]\n"
    "The sysop's tools for the MARLO POKER door, run in the door's directory. They take the same\n"
    "locks as the door's nodes, so they may run while callers play.\n"
    "\n"
    "  check CONFIG              what the door reads from a configuration file\n"
    "  players                   the player file\n"
    "  player NAME --score N     set a player's score\n"
    "  player NAME --delete      remove a player\n"
    "  notes                     the note file\n"
    "  note SLOT --delete        remove a note\n"
    "  interbbs                  the inter-BBS standings\n"
    "  maintenance --config FILE the monthly reset, now\n"
    "  exchange export DIR --config FILE     make a league packet\n"
    "  exchange import FILE... --config FILE take league packets in\n"
    "\n"
    "Listings take --json. Every command takes --help.\n"
    "Exit status: 0 done, 1 bad command line or input, 2 a file could not be read or written.\n";

[[noreturn]] void Usage(const std::string& what) {
  platform::RaiseError(platform::kIllegalFunctionCall, what);
}

const CommandSpec* FindCommand(SysopCommand command) {
  for (const CommandSpec& spec : kCommands) {
    if (spec.Command == command) return &spec;
  }
  return nullptr;
}

double ParseScore(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0 ||
      value > 1e15 || value != static_cast<double>(static_cast<long long>(value))) {
    Usage("--score needs a whole number of 0 or more, not \"" + std::string(text) + "\"");
  }
  return value;
}

}  // namespace

std::string CommandHelp(SysopCommand command) {
  const CommandSpec* spec = FindCommand(command);
  return spec == nullptr ? kOverview : spec->Help;
}

SysopArgs ParseSysopArgs(const std::vector<std::string>& args) {
  SysopArgs parsed;
  std::vector<std::string> words;
  bool optionsEnd = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    auto value = [&](std::string_view option) -> std::string {
      if (arg.size() > option.size() && arg[option.size()] == '=')
        return arg.substr(option.size() + 1);
      if (k + 1 >= args.size()) Usage(std::string(option) + " needs a value");
      return args[++k];
    };
    if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
      words.push_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--help" || arg == "-h") {
      parsed.Help = true;
    } else if (arg == "--json") {
      parsed.Json = true;
    } else if (arg == "--delete") {
      parsed.Delete = true;
    } else if (arg == "--config" || arg.starts_with("--config=")) {
      parsed.Config = value("--config");
    } else if (arg == "--score" || arg.starts_with("--score=")) {
      parsed.Score = ParseScore(value("--score"));
    } else {
      Usage("unknown option " + arg);
    }
  }

  if (words.empty()) {
    if (!parsed.Help) Usage("no command given");
    return parsed;
  }
  const std::string& name = words[0];
  std::size_t operandsFrom = 1;
  const CommandSpec* spec = nullptr;
  if (name == "exchange") {
    if (words.size() < 2) {
      if (parsed.Help) {
        parsed.Command = SysopCommand::kExport;
        return parsed;
      }
      Usage("exchange needs export or import");
    }
    for (const CommandSpec& s : kCommands) {
      if ((s.Command == SysopCommand::kExport || s.Command == SysopCommand::kImport) &&
          words[1] == s.Name) {
        spec = &s;
      }
    }
    if (spec == nullptr) Usage("exchange needs export or import, not " + words[1]);
    operandsFrom = 2;
  } else {
    for (const CommandSpec& s : kCommands) {
      if (s.Command != SysopCommand::kExport && s.Command != SysopCommand::kImport &&
          name == s.Name) {
        spec = &s;
      }
    }
    if (spec == nullptr) Usage("unknown command " + name);
  }
  parsed.Command = spec->Command;
  parsed.Operands.assign(words.begin() + static_cast<std::ptrdiff_t>(operandsFrom), words.end());
  if (parsed.Help) return parsed;

  const std::string command =
      spec->Command == SysopCommand::kExport || spec->Command == SysopCommand::kImport
          ? "exchange " + std::string(spec->Name)
          : std::string(spec->Name);
  if (parsed.Operands.size() < spec->MinOperands ||
      (spec->MaxOperands != kAny && parsed.Operands.size() > spec->MaxOperands)) {
    Usage(command + ": wrong number of operands");
  }
  if (parsed.Json && !spec->Json) Usage(command + " does not take --json");
  if (parsed.Config && !spec->Config) Usage(command + " does not take --config");
  if (!parsed.Config && spec->ConfigRequired) Usage(command + " needs --config FILE");
  if (spec->PlayerEdit) {
    if (parsed.Score.has_value() == parsed.Delete)
      Usage("player needs one of --score N or --delete");
    if (parsed.Config && !parsed.Delete) Usage("player takes --config only with --delete");
  } else if (parsed.Score) {
    Usage(command + " does not take --score");
  }
  if (spec->NoteDelete) {
    if (!parsed.Delete) Usage("note needs --delete");
  } else if (parsed.Delete && !spec->PlayerEdit) {
    Usage(command + " does not take --delete");
  }
  return parsed;
}

}  // namespace marlo::sysop
