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

void ApplyCarryOver(VisitValues& visit, int dayOfMonth, std::int16_t totalPlays,
                    std::int16_t playsToday) {
  if (visit.CarryOverDays == 0 || visit.CarryOverApplied) return;
  visit.CarryOverApplied = true;
  const long long games = visit.GamesAllowed;
  const long long cap = games * (visit.CarryOverDays + 1);
  const long long limit = std::min(games * dayOfMonth - totalPlays + playsToday + 1, cap);
  visit.GamesAllowed = static_cast<std::int16_t>(
      std::clamp<long long>(limit, std::numeric_limits<std::int16_t>::min(), kMaxCount));
  visit.GamesAllowedText = std::to_string(visit.GamesAllowed);
}

DailyLimitResult CheckDailyLimit(PlayerRecord& record, VisitValues& visit, std::string_view today,
                                 int dayOfMonth) {
  const bool playedToday = record.LastPlayDate == today;
  if (playedToday && record.PlaysToday < visit.GamesAllowed) {
    record.PlaysToday = Counted(record.PlaysToday);
    record.TotalPlays = Counted(record.TotalPlays);
    ApplyCarryOver(visit, dayOfMonth, record.TotalPlays, record.PlaysToday);
    return {
        record.PlaysToday > visit.GamesAllowed ? StartOutcome::LimitReached : StartOutcome::Play,
        true};
  }
  if (!playedToday) {
    record.TotalPlays = Counted(record.TotalPlays);
    record.LastPlayDate = platform::FitField(today, player_record_layout::LastPlayDate.Width);
    record.PlaysToday = 1;
    ApplyCarryOver(visit, dayOfMonth, record.TotalPlays, record.PlaysToday);
    return {1 > visit.GamesAllowed ? StartOutcome::LimitReached : StartOutcome::Play, true};
  }
  // The day's games are used up; unused games of earlier days may reopen it, once.
  if (visit.DailyLimitRetried) return {StartOutcome::LimitReached, false};
  ApplyCarryOver(visit, dayOfMonth, record.TotalPlays, record.PlaysToday);
  if (record.PlaysToday < visit.GamesAllowed) {
    visit.DailyLimitRetried = true;
    return CheckDailyLimit(record, visit, today, dayOfMonth);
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

std::int16_t ColourModeFor(const PlayerRecord& record) { return record.ColourPref == 'Y' ? -1 : 0; }

std::string DailyLimitCountText(std::string_view gamesAllowedText) {
  std::string_view count = platform::TrimLeft(gamesAllowedText);
  if (count.size() > 2) count = "99";
  return std::string(2 - count.size(), ' ') + std::string(count);
}

}  // namespace marlo::records
