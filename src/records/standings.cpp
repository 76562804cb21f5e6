#include "records/standings.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/text_field.h"
#include "records/sort_order.h"

namespace marlo::records {
namespace {

// A 64-bit number that orders like the score, highest score lowest. A damaged score that is not
// a number counts as below every other, and -0 as 0.
std::uint64_t DescendingKey(double score) {
  if (std::isnan(score)) score = -std::numeric_limits<double>::infinity();
  if (score == 0.0) score = 0.0;
  const auto bits = std::bit_cast<std::uint64_t>(score);
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  const std::uint64_t ascending = (bits & kSign) != 0 ? ~bits : bits | kSign;
  return ~ascending;
}

// The standings of `count` players in file order, `entry(i)` giving player i's, sorted.
template <typename EntryOf>
LocalStandings StandingsOf(std::size_t count, EntryOf entry) {
  LocalStandings standings;
  standings.reserve(count);
  for (std::size_t i = 0; i < count; ++i) standings.push_back(entry(i));
  SortStandings(standings);
  return standings;
}

}  // namespace

std::vector<std::uint32_t> StandingsOrder(std::span<const double> scores) {
  // A least-significant-digit radix sort of the keys, a byte at a time. Each pass is stable, so
  // equal scores keep their order in the file. A byte that every key shares takes no pass:
  // whole-number scores differ only in their top three bytes.
  struct Item {
    std::uint64_t Key;
    std::uint32_t Position;
  };
  constexpr int kDigits = 8;
  const std::size_t count = scores.size();
  std::vector<Item> items(count);
  std::vector<Item> spare(count);
  std::array<std::array<std::uint32_t, 256>, kDigits> counts{};
  for (std::size_t p = 0; p < count; ++p) {
    items[p] = {DescendingKey(scores[p]), static_cast<std::uint32_t>(p)};
    for (int d = 0; d < kDigits; ++d) ++counts[d][(items[p].Key >> (8 * d)) & 0xFF];
  }
  for (int d = 0; d < kDigits; ++d) {
    std::array<std::uint32_t, 256>& next = counts[d];
    if (count == 0 || next[(items[0].Key >> (8 * d)) & 0xFF] == count) continue;
    std::uint32_t start = 0;
    for (std::uint32_t& slot : next) start += std::exchange(slot, start);
    for (const Item& item : items) spare[next[(item.Key >> (8 * d)) & 0xFF]++] = item;
    items.swap(spare);
  }
  std::vector<std::uint32_t> order(count);
  for (std::size_t k = 0; k < count; ++k) order[k] = items[k].Position;
  return order;
}

void SortStandings(LocalStandings& standings) {
  std::vector<double> scores(standings.size());
  for (std::size_t i = 0; i < standings.size(); ++i) scores[i] = standings[i].Score;
  ArrangeInOrder(standings, StandingsOrder(scores));
}

LocalStandings BuildStandings(std::span<const PlayerRecord> records) {
  return StandingsOf(records.size(), [&records](std::size_t i) {
    return StandingsEntry{records[i].Name, records[i].Score, records[i].LastPlayDate};
  });
}

LocalStandings BuildStandings(const StoredPlayers& players) {
  return StandingsOf(players.Count(), [&players](std::size_t i) {
    return StandingsEntry{players.Name(i), players.Score(i), players.LastPlayDate(i)};
  });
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
  // The name and date come from the shared player file, its names from the drop files of many
  // BBS packages: no stored byte may drive a caller's terminal.
  return platform::BlankControlCharacters(std::string(entry.Name) + "  " +
                                          ScoreColumn(entry.Score) + "      " +
                                          std::string(entry.Date));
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
