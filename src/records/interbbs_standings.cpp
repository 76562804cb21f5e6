#include "records/interbbs_standings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

// The stored field against a text that may be longer than the field: only what fits is compared.
bool SameFieldText(std::string_view stored, std::string_view text, std::size_t width) {
  return platform::SameName(stored, text.substr(0, std::min(text.size(), width)));
}

}  // namespace

void SortScoreKeys(std::span<ScoreKey> keys) {
  // Each sweep is written as an insertion along every chain of positions `gap` apart: the key at
  // p is carried back past every key with a lower score, which is exactly the exchanges the sweep
  // makes one by one, so the order of equal scores comes out the same.
  const std::size_t count = keys.size();
  std::size_t gap = count;
  while (gap > 1) {
    gap /= 2;
    for (std::size_t p = gap; p < count; ++p) {
      const ScoreKey moving = keys[p];
      std::size_t at = p;
      while (at >= gap && !(keys[at - gap].Score >= moving.Score)) {
        keys[at] = keys[at - gap];
        at -= gap;
      }
      keys[at] = moving;
    }
  }
}

std::vector<std::uint32_t> InterBbsSortOrder(std::span<const double> scores) {
  std::vector<ScoreKey> keys(scores.size());
  for (std::size_t p = 0; p < scores.size(); ++p) {
    keys[p] = {scores[p], static_cast<std::uint32_t>(p)};
  }
  SortScoreKeys(keys);
  std::vector<std::uint32_t> order(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].Position;
  return order;
}

void LeadingScore::Add(double score) {
  if (std::isnan(score)) {
    notANumber_ = true;
    return;
  }
  if (score == 0.0) (std::signbit(score) ? minusZero_ : zero_) = true;
  if (!any_ || score > highest_) highest_ = score;
  any_ = true;
}

void SortInterBbsStandings(std::vector<InterBbsEntry>& entries) {
  std::vector<double> scores(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) scores[k] = entries[k].Score;
  std::vector<InterBbsEntry> sorted;
  sorted.reserve(entries.size());
  for (const std::uint32_t p : InterBbsSortOrder(scores)) sorted.push_back(entries[p]);
  entries = std::move(sorted);
}

bool IsBbsName(std::string_view storedBbs, std::string_view bbsName) {
  return SameFieldText(storedBbs, bbsName, interbbs_entry_layout::Bbs.Width);
}

namespace {

bool IsCallersNameAndBbs(std::string_view storedName, std::string_view storedBbs,
                         std::string_view playerName, std::string_view bbsName) {
  return SameFieldText(storedName, playerName, interbbs_entry_layout::Name.Width) &&
         IsBbsName(storedBbs, bbsName);
}

}  // namespace

bool IsCallersEntry(const InterBbsEntry& entry, std::string_view playerName,
                    std::string_view bbsName) {
  return IsCallersNameAndBbs(entry.Name, entry.Bbs, playerName, bbsName);
}

bool IsCallersEntry(const InterBbsStanding& entry, std::string_view playerName,
                    std::string_view bbsName) {
  return IsCallersNameAndBbs(entry.Name, entry.Bbs, playerName, bbsName);
}

InterBbsStanding StandingOf(const InterBbsEntry& entry) {
  return {entry.Bbs, entry.Name, entry.Score, entry.Location, entry.Plays};
}

std::string WholeScoreColumn(double score, std::size_t width) {
  double whole = std::trunc(score);
  if (whole == 0.0) whole = 0.0;  // no "-0"
  char number[400];
  std::snprintf(number, sizeof number, "%.0f", whole);
  std::string column(number);
  if (column.size() < width) column.insert(0, width - column.size(), ' ');
  return column;
}

std::string PriorScoreText(double score) {
  if (score == 0.0) score = 0.0;
  char number[400];
  if (std::isfinite(score) && score == std::trunc(score)) {
    std::snprintf(number, sizeof number, "%.0f", score);
    return number;
  }
  // Shortest text that reads back as the same value.
  const auto result = std::to_chars(number, number + sizeof number, score);
  return std::string(number, result.ptr);
}

}  // namespace marlo::records
