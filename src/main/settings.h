// The run's settings, derived once at start-up from the configuration and the caller: the daily
// game allowance, the game time, the answer time-out, the carry-over days and the name the
// player is filed under.
#pragma once

#include <cstdint>
#include <string>

#include "bbs/caller_state.h"
#include "main/config_reader.h"

namespace marlo::mainseq {

inline constexpr std::size_t kPlayerNameWidth = 30;

struct RunSettings {
  std::int16_t GamesAllowed = 1;
  std::string GamesAllowedText = "1";
  std::int32_t KeyboardTimeout = 299;  // seconds
  std::int16_t CarryOverDays = 0;
  std::string PlayerName;          // upper-cased, filled with spaces to 30 characters
  std::int16_t GameTimeLimit = 0;  // minutes
  std::int16_t InterBbsActive = 0;
};

// The caller-state adjustments the game makes before deriving its settings: a TRIBBS.SYS caller
// always gets colour, a DOOR.SYS caller with user record 0 is the sysop, and the game always
// sends ANSI sequences.
void AdjustCallerForGame(bbs::CallerState& caller);

// The name the player is filed under: the alias when the configuration asks for it, the drop
// file is a DOOR.SYS and the alias is longer than 2 characters, else the user name; upper-cased
// and filled or cut to 30 characters.
std::string PlayerNameFor(const GameConfig& config, const bbs::CallerState& caller);

// Games per day, game time, answer time-out and carry-over days for this caller, after the
// security-level rules, the caller's minutes left and the sysop rule.
RunSettings DeriveRunSettings(const GameConfig& config, const bbs::CallerState& caller);

}  // namespace marlo::mainseq
