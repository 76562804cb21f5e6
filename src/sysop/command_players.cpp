// marlo-sysop players, player NAME: the player file MARLO.USR.
#include "platform/clock.h"
#include "records/standings.h"
#include "sysop/command_line.h"
#include "sysop/command_listing_files.h"
#include "sysop/commands.h"
#include "sysop/door_files.h"
#include "sysop/exit_status.h"
#include "sysop/listings.h"

namespace marlo::sysop {

int RunPlayers(const Invocation& run) {
  std::vector<records::PlayerRecord> players;
  if (ListedFileThere(records::kPlayerFileName, "no players", run.Err)) players = ReadPlayers();
  const platform::ClockTime today = platform::ClockNow();
  run.Out << (run.Has("--json") ? PlayersJson(players, today) : PlayersText(players, today));
  return kExitDone;
}

int RunPlayer(const Invocation& run) {
  const std::string& name = run.Operands[0];
  const std::optional<std::string> scoreText = run.Value("--score");
  if (scoreText.has_value() == run.Has("--delete")) {
    throw UsageError("player needs one of --score N or --delete");
  }
  if (scoreText) {
    if (run.Has("--config")) throw UsageError("player takes --config only with --delete");
    const std::int64_t score =
        WholeNumberArgument("--score", *scoreText, 0, records::kHighestShownScore);
    if (SetPlayerScore(name, static_cast<double>(score)) == 0) {
      RaiseDataProblem("no player " + name + " in MARLO.USR");
    }
    run.Out << "score of " << name << " set to " << score << "\n";
    return kExitDone;
  }
  const int removed = DeletePlayer(name);
  int entries = 0;
  if (const std::optional<std::string> config = run.Value("--config")) {
    entries = DeleteInterBbsEntries(ReadDoorSetup(*config).BbsName, name);
  }
  if (removed == 0 && entries == 0) RaiseDataProblem("no player " + name + " in MARLO.USR");
  run.Out << name << " removed: " << removed << " player record(s), " << entries
          << " inter-BBS entr" << (entries == 1 ? "y" : "ies") << "\n";
  return kExitDone;
}

}  // namespace marlo::sysop
