#include "sysop/sysop_program.h"

#include <cstdlib>
#include <new>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "records/interbbs_standings.h"
#include "sysop/config_check.h"
#include "sysop/door_files.h"
#include "sysop/door_setup.h"
#include "sysop/exchange.h"
#include "sysop/listings.h"
#include "sysop/sysop_args.h"

namespace marlo::sysop {
namespace {

constexpr char kProgram[] = "marlo-sysop";

int Check(const SysopArgs& args, std::ostream& out) {
  const std::vector<std::string> lines = platform::ReadTextLines(args.Operands[0]);
  const ConfigCheckEnvironment environment{
      [](const std::string& path) { return platform::FileExists(path); },
      [](const char* name) -> const char* { return std::getenv(name); }};
  const ConfigCheck check = CheckConfiguration(lines, environment);
  out << (args.Json ? ConfigCheckJson(check) : ConfigCheckText(check));
  return check.Runs() ? kExitDone : kExitBadInput;
}

int EditPlayer(const SysopArgs& args, std::ostream& out, std::ostream& err) {
  const std::string& name = args.Operands[0];
  if (args.Score) {
    const int changed = SetPlayerScore(name, *args.Score);
    if (changed == 0) {
      err << kProgram << ": no player " << name << " in MARLO.USR\n";
      return kExitBadInput;
    }
    out << "score of " << name << " set to " << ScoreText(*args.Score) << "\n";
    return kExitDone;
  }
  const int removed = DeletePlayer(name);
  int entries = 0;
  if (args.Config) entries = DeleteInterBbsEntries(ReadDoorSetup(*args.Config).BbsName, name);
  if (removed == 0 && entries == 0) {
    err << kProgram << ": no player " << name << " in MARLO.USR\n";
    return kExitBadInput;
  }
  out << name << " removed: " << removed << " player record(s), " << entries << " inter-BBS entr"
      << (entries == 1 ? "y" : "ies") << "\n";
  return kExitDone;
}

long long SlotNumber(const std::string& text) {
  char* end = nullptr;
  const long long slot = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || slot < 1) {
    platform::RaiseError(platform::kIllegalFunctionCall, "a slot is a number from 1, not " + text);
  }
  return slot;
}

int Import(const SysopArgs& args, std::ostream& out, std::ostream& err) {
  const ImportReport report = ImportPackets(args.Operands, ReadDoorSetup(*args.Config));
  for (const std::string& line : report.Lines) out << line << "\n";
  for (const std::string& line : report.Refused) err << kProgram << ": " << line << "\n";
  return report.Refused.empty() ? kExitDone : kExitBadInput;
}

int Run(const SysopArgs& args, std::ostream& out, std::ostream& err) {
  if (args.Help) {
    out << CommandHelp(args.Command);
    return kExitDone;
  }
  switch (args.Command) {
    case SysopCommand::kHelp:
      out << CommandHelp(args.Command);
      return kExitDone;
    case SysopCommand::kCheck:
      return Check(args, out);
    case SysopCommand::kPlayers: {
      const auto players = ReadPlayers();
      out << (args.Json ? PlayersJson(players) : PlayersText(players));
      return kExitDone;
    }
    case SysopCommand::kPlayer:
      return EditPlayer(args, out, err);
    case SysopCommand::kNotes: {
      const auto notes = ReadNotes();
      out << (args.Json ? NotesJson(notes) : NotesText(notes));
      return kExitDone;
    }
    case SysopCommand::kNote:
      DeleteNote(SlotNumber(args.Operands[0]));
      out << "note in slot " << args.Operands[0] << " removed\n";
      return kExitDone;
    case SysopCommand::kInterBbs: {
      InterBbsContent content = ReadInterBbs();
      records::SortInterBbsStandings(content.Entries);
      out << (args.Json ? InterBbsJson(content.Header, content.Entries)
                        : InterBbsText(content.Header, content.Entries));
      return kExitDone;
    }
    case SysopCommand::kMaintenance: {
      const std::size_t players = RunMonthlyMaintenance(ReadDoorSetup(*args.Config));
      out << "monthly reset done: " << players << " player record(s) archived and removed\n";
      return kExitDone;
    }
    case SysopCommand::kExport:
      out << ExportPacket(args.Operands[0], ReadDoorSetup(*args.Config)) << "\n";
      return kExitDone;
    case SysopCommand::kImport:
      return Import(args, out, err);
  }
  return kExitDone;
}

}  // namespace

int RunSysop(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  platform::ClockConfigureFromEnvironment();
  try {
    return Run(ParseSysopArgs(args), out, err);
  } catch (const platform::DoorError& error) {
    if (error.Number() == platform::kIllegalFunctionCall) {
      err << kProgram << ": " << error.Detail() << "\n"
          << "Try '" << kProgram << " --help'.\n";
      return kExitBadInput;
    }
    err << kProgram << ": " << platform::ErrorText(error.Number()) << " (error " << error.Number()
        << ")";
    if (!error.Detail().empty()) err << ": " << error.Detail();
    err << "\n";
    return kExitFileFailure;
  } catch (const std::bad_alloc&) {
    err << kProgram << ": out of memory\n";
    return kExitFileFailure;
  }
}

}  // namespace marlo::sysop
