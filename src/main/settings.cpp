#include "main/settings.h"

#include "platform/text_field.h"

namespace marlo::mainseq {
namespace {

constexpr std::int16_t kDoorSys = 3;
constexpr std::int16_t kTriBbsSys = 10;
constexpr std::int16_t kDoor32Sys = 11;

// The first rule for the caller's level, or null. Callers of level 0 are never matched.
const LevelRule* RuleFor(const GameConfig& config, std::int32_t securityLevel) {
  for (const LevelRule& rule : config.LevelRules) {
    if (rule.Level != 0 && rule.Games != 0 && rule.Level == securityLevel) return &rule;
  }
  return nullptr;
}

}  // namespace

void AdjustCallerForGame(bbs::CallerState& caller) {
  if (caller.DropFileType == kTriBbsSys) caller.ColourMode = -1;
  if (caller.DropFileType == kDoorSys && caller.UserRecord == 0) caller.IsSysop = 1;
  if (caller.AnsiTerminal == 0) caller.AnsiTerminal = -1;
}

std::string PlayerNameFor(const GameConfig& config, const bbs::CallerState& caller) {
  // DOOR.SYS and DOOR32.SYS are the drop files that carry an alias.
  const bool carriesAlias = caller.DropFileType == kDoorSys || caller.DropFileType == kDoor32Sys;
  const bool byAlias = config.FileUnderAlias && caller.UserAlias.size() > 2 && carriesAlias;
  return platform::FitField(platform::UpperCase(byAlias ? caller.UserAlias : caller.UserName),
                            kPlayerNameWidth);
}

RunSettings DeriveRunSettings(const GameConfig& config, const bbs::CallerState& caller) {
  RunSettings run;
  run.GamesAllowed = config.GamesPerDay;
  run.GamesAllowedText = config.GamesPerDayText;
  run.KeyboardTimeout = config.KeyboardTimeout;
  run.CarryOverDays = config.MonthlyMaintenance ? config.CarryOverDays : 0;
  run.PlayerName = PlayerNameFor(config, caller);
  run.GameTimeLimit = config.GameTimeLimit;
  run.InterBbsActive = config.InterBbsActive;

  if (caller.SecurityLevel == 0) {
    run.GameTimeLimit = caller.MinutesLeft;
  } else {
    if (run.GameTimeLimit == 0) run.GameTimeLimit = caller.MinutesLeft;
    if (const LevelRule* rule = RuleFor(config, caller.SecurityLevel)) {
      // With inter-BBS standings on, every BBS keeps the games per day of its line 6.
      if (run.InterBbsActive == 0) {
        run.GamesAllowed = rule->Games;
        run.GamesAllowedText = std::to_string(rule->Games);
      }
      run.GameTimeLimit = rule->Minutes == 0 ? caller.MinutesLeft : rule->Minutes;
    }
  }
  if (caller.MinutesLeft < run.GameTimeLimit) run.GameTimeLimit = caller.MinutesLeft;

  if (config.SysopUnlimited && caller.IsSysop == 1) {
    run.GamesAllowed = 99;
    run.GamesAllowedText = "99";
    run.GameTimeLimit = caller.MinutesLeft;
    run.CarryOverDays = 0;
  }
  return run;
}

}  // namespace marlo::mainseq
