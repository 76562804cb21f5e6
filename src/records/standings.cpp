#include "records/standings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace marlo::records {
namespace {

// A damaged score that is not a number sorts below every other.
double SortKey(double score) {
  return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
}

}  // namespace

void SortStandings(LocalStandings& standings) {
  std::stable_sort(standings.begin(), standings.end(),
                   [](const StandingsEntry& a, const StandingsEntry& b) {
                     return SortKey(a.Score) > SortKey(b.Score);
                   });
}

LocalStandings BuildStandings(std::span<const PlayerRecord> records) {
  LocalStandings standings;
  standings.reserve(records.size());
  for (const PlayerRecord& record : records) {
    standings.push_back({record.Name, record.Score, record.LastPlayDate});
  }
  SortStandings(standings);
  return standings;
}

double TopScore(const LocalStandings& standings) {
  return standings.empty() ? 0.0 : standings.front().Score;
}

bool EndsList(const StandingsEntry& entry) {
  return entry.Name.starts_with("..") || entry.Score == 0.0;
}

std::string ScoreColumn(double score) {
  if (score == 0.0) score = 0.0;  // no "-0"
  char number[400];
  std::snprintf(number, sizeof number, score < 0.0 ? "%.0f" : " %.0f", score);
  std::string column(number);
  if (column.size() < 7) column.insert(0, 7 - column.size(), ' ');
  return column;
}

std::string StandingsLineText(const StandingsEntry& entry) {
  return entry.Name + "  " + ScoreColumn(entry.Score) + "      " + entry.Date;
}

std::vector<TopPlayersStep> TopPlayersListing(const LocalStandings& standings, int listLength) {
  constexpr int kFirstRow = 6;
  constexpr int kFullRow = 20;
  std::vector<TopPlayersStep> steps;
  int row = kFirstRow;
  for (std::size_t i = 1; i <= standings.size(); ++i) {
    if (++row >= kFullRow) {
      steps.push_back({true, 0, {}});
      row = kFirstRow;
    }
    const StandingsEntry& entry = standings[i - 1];
    if (EndsList(entry)) break;
    steps.push_back({false, row, StandingsLineText(entry)});
    if (static_cast<long>(i) >= listLength) break;
  }
  return steps;
}

}  // namespace marlo::records
