// marlo-sysop maintenance: the monthly reset on demand, or what it would do.
#include "platform/text_field.h"
#include "records/player_record.h"
#include "records/visit_values.h"
#include "sysop/commands.h"
#include "sysop/door_files.h"
#include "sysop/door_setup.h"
#include "sysop/exit_status.h"
#include "sysop/listings.h"
#include "sysop/text_table.h"

namespace marlo::sysop {
namespace {

// "copied to HOF.TXT, the newest 10 entries kept": what line 10, 11 and 35 make of the files.
std::string HallOfFameHandling(const mainseq::GameConfig& game) {
  std::string text;
  for (const std::string& copy : {game.PlainHallOfFameCopy, game.AnsiHallOfFameCopy}) {
    if (records::IsNoneFileName(copy)) continue;
    text += (text.empty() ? "copied to " : " and ") + copy;
  }
  if (!text.empty()) text += ", ";
  const int length = game.HallOfFameLength;
  text += length == 0  ? std::string("every entry kept")
          : length < 0 ? std::string("no entry kept")
                       : "the newest " + std::to_string(length) + " entries kept";
  return text;
}

}  // namespace

int RunMaintenance(const Invocation& run) {
  const DoorSetup setup = ReadDoorSetup(*run.Value("--config"));
  const bool dryRun = run.Has("--dry-run");
  const MaintenanceReport report = RunMonthlyMaintenance(setup, dryRun);
  if (!report.PlayerFileThere) {
    run.Out << "no " << records::kPlayerFileName << " here: no month to reset\n";
    return kExitDone;
  }
  run.Out << (dryRun ? "dry run, nothing changed; the monthly reset would:\n"
                     : "monthly reset done:\n");
  if (report.Winner) {
    run.Out << "  " << (dryRun ? "add " : "added ")
            << TerminalText(platform::TrimRight(report.Winner->Name)) << " ("
            << ScoreText(report.Winner->Score) << ") to the hall of fame LRKHOF.ASC / LRKHOF.ANS ("
            << HallOfFameHandling(setup.Game) << ")\n";
  } else {
    run.Out << "  " << (dryRun ? "add" : "added")
            << " no one to the hall of fame: no player scored above 0\n";
  }
  run.Out << "  " << (dryRun ? "keep " : "kept ") << records::kPlayerFileName << " ("
          << report.Players << " player" << (report.Players == 1 ? "" : "s") << ") as "
          << report.KeptAs << ": every player starts the month at 0\n";
  return kExitDone;
}

}  // namespace marlo::sysop
