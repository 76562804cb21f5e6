#include "records/player_record_rules.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

constexpr std::int16_t kMaxCount = std::numeric_limits<std::int16_t>::max();

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", ((value % 100) + 100) % 100);
  return text;
}

std::int16_t Counted(std::int16_t count) {
  return count < kMaxCount ? static_cast<std::int16_t>(count + 1) : kMaxCount;
}

}  // namespace

std::string PlayDateText(int year, int month, int day) {
  return TwoDigits(month) + "-" + TwoDigits(day) + "-" + TwoDigits(year);
}

std::string MonthText(int month) { return TwoDigits(month); }

bool IsPlayersRecord(const PlayerRecord& record, std::string_view playerName) {
  return platform::SameName(record.Name, playerName);
}

PlayerRecord NewPlayerRecord(std::string_view playerName, std::string_view month,
                             std::string_view today) {
  PlayerRecord record;
  record.CreatedMonth = platform::FitField(month, player_record_layout::CreatedMonth.Width);
  record.Name = platform::FitField(playerName, player_record_layout::Name.Width);
  record.Score = 0.0;
  record.TotalPlays = 1;
  record.LastPlayDate = platform::FitField(today, player_record_layout::LastPlayDate.Width);
  record.PlaysToday = 1;
  record.ColourPref = 'Y';
  return record;
}

void ApplyCarryOver(Allowance& allowance, int dayOfMonth, std::int16_t totalPlays,
                    std::int16_t playsToday) {
  if (allowance.CarryOverDays == 0 || allowance.CarryOverDone) return;
  allowance.CarryOverDone = true;
  const long long games = allowance.GamesAllowed;
  const long long cap = games * (allowance.CarryOverDays + 1);
  const long long limit =
      std::min(games * dayOfMonth - totalPlays + playsToday + 1, cap);
  allowance.GamesAllowed = static_cast<std::int16_t>(
      std::clamp<long long>(limit, std::numeric_limits<std::int16_t>::min(), kMaxCount));
  allowance.GamesAllowedText = std::to_string(allowance.GamesAllowed);
}

DailyLimitResult CheckDailyLimit(PlayerRecord& record, Allowance& allowance,
                                 std::string_view today, int dayOfMonth) {
  const bool playedToday = record.LastPlayDate == today;
  if (playedToday && record.PlaysToday < allowance.GamesAllowed) {
    record.PlaysToday = Counted(record.PlaysToday);
    record.TotalPlays = Counted(record.TotalPlays);
    ApplyCarryOver(allowance, dayOfMonth, record.TotalPlays, record.PlaysToday);
    return {record.PlaysToday > allowance.GamesAllowed ? StartOutcome::LimitReached
                                                       : StartOutcome::Play,
            true};
  }
  if (!playedToday) {
    record.TotalPlays = Counted(record.TotalPlays);
    record.LastPlayDate = platform::FitField(today, player_record_layout::LastPlayDate.Width);
    record.PlaysToday = 1;
    ApplyCarryOver(allowance, dayOfMonth, record.TotalPlays, record.PlaysToday);
    return {1 > allowance.GamesAllowed ? StartOutcome::LimitReached : StartOutcome::Play, true};
  }
  // The day's games are used up; unused games of earlier days may reopen it, once.
  if (allowance.RetryDone) return {StartOutcome::LimitReached, false};
  ApplyCarryOver(allowance, dayOfMonth, record.TotalPlays, record.PlaysToday);
  if (record.PlaysToday < allowance.GamesAllowed) {
    allowance.RetryDone = true;
    return CheckDailyLimit(record, allowance, today, dayOfMonth);
  }
  return {StartOutcome::LimitReached, false};
}

double PostedScore(double score, double gamePoints) {
  const double posted = score + gamePoints;
  return posted < 0.0 ? 0.0 : posted;
}

void ToggleColour(std::int16_t& colourMode, PlayerRecord& record) {
  colourMode = colourMode == -1 ? 0 : -1;
  record.ColourPref = colourMode == -1 ? 'Y' : 'N';
}

std::int16_t ColourModeFor(const PlayerRecord& record) {
  return record.ColourPref == 'Y' ? -1 : 0;
}

std::string DailyLimitCountText(std::string_view gamesAllowedText) {
  std::string_view count = platform::TrimLeft(gamesAllowedText);
  if (count.size() > 2) count = "99";
  return std::string(2 - count.size(), ' ') + std::string(count);
}

}  // namespace marlo::records
