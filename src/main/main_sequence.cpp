#include "main/main_sequence.h"

#include "bbs/caller_state.h"
#include "door/delay.h"
#include "door/framework_state.h"
#include "game/play_game.h"
#include "main/blackout_screen.h"
#include "main/config_blackout.h"
#include "main/config_reader.h"
#include "main/exit_sequence.h"
#include "main/game_config_file.h"
#include "main/settings.h"
#include "main/title_screen.h"
#include "main/visit_state.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/version.h"
#include "records/daily_limit.h"
#include "records/game_start.h"
#include "records/visit_values.h"
#include "session/door_start.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::mainseq {
namespace {

// "Play Again?" on row 22; anything but "N" plays again.
bool PlayAgain() {
  door::DelaySeconds(2);
  session::ShowText("Play Again?<%}Y/n}>", 0, 22, 62, {.Background = 7, .Codes = true});
  return session::ReadAnswer() != "N";
}

[[noreturn]] void VisitLoop() {
  records::VisitValues& visit = records::Visit();
  for (;;) {
    if (!records::GameStartCheck()) ExitSequence(ExitEntry::FromGame);
    if (game::PlayGame() == game::GameEnd::LeaveVisit) ExitSequence(ExitEntry::FromGame);
    if (visit.GameNumberToday >= visit.GamesAllowed) {
      records::ShowDailyLimitReached();
      ExitSequence(ExitEntry::FromGame);
    }
    if (!PlayAgain()) ExitSequence(ExitEntry::AfterPosting);
    visit.ReplayFlag = true;
  }
}

}  // namespace

void RunVisit(const std::vector<std::string>& args) {
  bbs::CallerState& caller = bbs::Caller();
  caller.DoorVersion = platform::DoorVersionField();
  caller.DoorName = platform::kDoorName;
  session::DoorStart(args);
  const GameConfig config = ReadGameConfig();

  AdjustCallerForGame(caller);
  // From the system's randomness: a seed taken from the clock's second gave only 60 deal
  // sequences, which a regular caller could learn.
  platform::RandomSeedFromSystem();
  const platform::ClockTime now = platform::ClockNow();
  CheckBlackouts(config.Blackouts, TimeOfDayHhmm(now.Hour, now.Minute));
  ApplyRunSettings(config, DeriveRunSettings(config, caller), caller.NowMinute);

  door::Framework().VisitUnderway = true;
  ShowTitleScreen(records::Visit().InterBbsActive != 0);
  OfferInstructions(config.InstructionsAnswerRequired);
  VisitLoop();
}

}  // namespace marlo::mainseq
