#include "main/visit_state.h"

#include "game/game_state.h"
#include "records/visit_values.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::mainseq {

void ApplyRunSettings(const GameConfig& config, const RunSettings& run, int nowMinute) {
  records::VisitValues& visit = records::Visit();
  visit.PlayerName = run.PlayerName;
  visit.GamesAllowed = run.GamesAllowed;
  visit.GamesAllowedText = run.GamesAllowedText;
  visit.CarryOverDays = run.CarryOverDays;
  visit.InterBbsActive = run.InterBbsActive;
  visit.PlainBulletinName = config.PlainBulletin;
  visit.AnsiBulletinName = config.AnsiBulletin;
  visit.PlainHallOfFameCopyName = config.PlainHallOfFameCopy;
  visit.AnsiHallOfFameCopyName = config.AnsiHallOfFameCopy;
  visit.MonthlyMaintenanceOn = config.MonthlyMaintenance;
  visit.ListLength = config.ListLength;
  visit.HallOfFameLength = config.HallOfFameLength;

  game::GameState& game = game::Game();
  game.GameTimeLimit = run.GameTimeLimit;
  game.GameStartMinute = static_cast<std::int16_t>(nowMinute);
  game.MessageCentreOn = config.MessageCentre;

  session::Answers().KeyboardTimeout = run.KeyboardTimeout;
}

void ResetVisitState() {
  records::ResetVisit();
  game::ResetGame();
  session::ResetAnswers();
  session::ResetPrint();
}

}  // namespace marlo::mainseq
