#include "records/interbbs_standings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

// The stored field against a text that may be longer than the field: only what fits is compared.
bool SameFieldText(std::string_view stored, std::string_view text, std::size_t width) {
  return platform::SameName(stored, text.substr(0, std::min(text.size(), width)));
}

bool SameBbs(const InterBbsEntry& entry, std::string_view bbsName) {
  return IsBbsName(entry.Bbs, bbsName);
}

std::string PlaysText(std::int16_t totalPlays) {
  char text[16];
  std::snprintf(text, sizeof text, "%5d", static_cast<int>(totalPlays));
  return text;
}

void TakePlayer(InterBbsEntry& entry, const PlayerRecord& player, std::string_view bbsName) {
  entry.Score = player.Score;
  entry.Reserved81 = " ";
  entry.Date = player.LastPlayDate.substr(0, 5);
  entry.Bbs = platform::FitField(bbsName, interbbs_entry_layout::Bbs.Width);
  entry.Plays = PlaysText(player.TotalPlays);
}

}  // namespace

std::vector<std::uint32_t> InterBbsSortOrder(std::span<const double> scores) {
  // The sort moves small keys, each a score with its entry's position, and never the entries.
  // Each sweep is written as an insertion along every chain of positions `gap` apart: the entry
  // at p is carried back past every entry with a lower score, which is exactly the exchanges the
  // sweep makes one by one, so the order of equal scores comes out the same.
  struct Key {
    double Score;
    std::uint32_t Position;
  };
  std::vector<Key> keys(scores.size());
  for (std::size_t p = 0; p < scores.size(); ++p) {
    keys[p] = {scores[p], static_cast<std::uint32_t>(p)};
  }
  const std::size_t count = keys.size();
  std::size_t gap = count;
  while (gap > 1) {
    gap /= 2;
    for (std::size_t p = gap; p < count; ++p) {
      const Key moving = keys[p];
      std::size_t at = p;
      while (at >= gap && !(keys[at - gap].Score >= moving.Score)) {
        keys[at] = keys[at - gap];
        at -= gap;
      }
      keys[at] = moving;
    }
  }
  std::vector<std::uint32_t> order(count);
  for (std::size_t k = 0; k < count; ++k) order[k] = keys[k].Position;
  return order;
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
  return {entry.Bbs, entry.Name, entry.Score, entry.Date, entry.Location, entry.Plays};
}

std::vector<std::size_t> CopyPlayersToEntries(std::vector<InterBbsEntry>& entries,
                                              std::span<const PlayerRecord> players,
                                              std::string_view bbsName, std::string_view month) {
  // This BBS's entries by their name key, the first in file order for each, so a file with many
  // players takes one pass rather than one per player.
  std::unordered_map<std::string, std::size_t> ours;
  auto key = [](std::string_view name) {
    return platform::UpperCase(platform::TrimRight(
        name.substr(0, std::min(name.size(), interbbs_entry_layout::Name.Width))));
  };
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (SameBbs(entries[k], bbsName)) ours.try_emplace(key(entries[k].Name), k);
  }
  std::vector<bool> touched(entries.size(), false);
  for (const PlayerRecord& player : players) {
    const auto found = ours.find(key(player.Name));
    if (found == ours.end()) {
      InterBbsEntry entry;
      entry.Name = platform::FitField(player.Name, interbbs_entry_layout::Name.Width);
      TakePlayer(entry, player, bbsName);
      ours.emplace(key(entry.Name), entries.size());
      entries.push_back(std::move(entry));
      touched.push_back(true);
    } else if (InterBbsEntry& entry = entries[found->second]; entry.Date.substr(0, 2) == month) {
      const InterBbsEntry before = entry;
      TakePlayer(entry, player, bbsName);
      if (!(entry == before)) touched[found->second] = true;
    }
  }
  std::vector<std::size_t> changed;
  for (std::size_t k = 0; k < touched.size(); ++k) {
    if (touched[k]) changed.push_back(k);
  }
  return changed;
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
