// The rules the player file keeps: a new player's record, the daily game allowance with its
// carry-over of unused games, the posting of a finished game's points and the colour preference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/player_record.h"
#include "records/visit_values.h"

namespace marlo::records {

// Dates as the player file stores them: "MM-DD-YY" and the month "MM".
std::string PlayDateText(int year, int month, int day);
std::string MonthText(int month);

// Names match when equal after trailing blanks are removed and both are upper-cased.
bool IsPlayersRecord(const PlayerRecord& record, std::string_view playerName);

// A first-time player: created this month, today's first game counted, score 0, colour on.
PlayerRecord NewPlayerRecord(std::string_view playerName, std::string_view month,
                             std::string_view today);

// The carry-over rule, on the caller's record as it stands: with G games a day, day of month D,
// T games this month and P today, the limit becomes G x D - T + P + 1 (the month's allowance so
// far less the games of earlier days, plus one), at most G x (days + 1). It can be 0 or less:
// no game today. Sets GamesAllowed and GamesAllowedText of the visit; does nothing when
// carry-over is off or has already run in this visit (CarryOverApplied).
void ApplyCarryOver(VisitValues& visit, int dayOfMonth, std::int16_t totalPlays,
                    std::int16_t playsToday);

enum class StartOutcome { Play, LimitReached };

struct DailyLimitResult {
  StartOutcome Outcome = StartOutcome::Play;
  bool RecordChanged = false;  // the record counts the game now and must be written back
};

// The daily-limit check at the start of a game, on the caller's record: a game on a new day
// starts the day's count, a game within the allowance is counted, a used-up day may be reopened
// once by the carry-over rule (DailyLimitRetried). A counted game can still end in the
// daily-limit screen when the carry-over rule lowers the allowance below it. Game counts stop at
// 32767.
DailyLimitResult CheckDailyLimit(PlayerRecord& record, VisitValues& visit, std::string_view today,
                                 int dayOfMonth);

// The score after a game's points: never below 0.
double PostedScore(double score, double gamePoints);

// Switches the caller's colour mode (-1 on, 0 off) and stores it as "Y" or "N" in the record.
void ToggleColour(std::int16_t& colourMode, PlayerRecord& record);

// The colour mode a record asks for at the start of a game: -1 for "Y", else 0.
std::int16_t ColourModeFor(const PlayerRecord& record);

// The count on the daily-limit screen: the allowance text without leading blanks, "99" when
// longer than two characters, right-aligned in two.
std::string DailyLimitCountText(std::string_view gamesAllowedText);

}  // namespace marlo::records
