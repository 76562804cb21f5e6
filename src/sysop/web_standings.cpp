#include "sysop/web_standings.h"

#include <algorithm>

#include "platform/text_field.h"
#include "records/hall_of_fame_entry.h"
#include "records/interbbs_screen.h"
#include "records/interbbs_standings.h"
#include "records/standings.h"
#include "sysop/top_ten.h"

namespace marlo::sysop {
namespace {

std::string Trimmed(std::string_view text) { return std::string(platform::TrimRight(text)); }

// The players the top-players list shows: as many as it has rows for, from the best.
std::vector<WebPlayer> ListedPlayers(std::span<const records::PlayerRecord> players,
                                     int listLength) {
  const records::LocalStandings standings = records::BuildStandings(players);
  const std::vector<records::TopPlayersStep> steps =
      records::TopPlayersListing(standings, listLength);
  const auto listed = static_cast<std::size_t>(std::count_if(
      steps.begin(), steps.end(), [](const records::TopPlayersStep& s) { return !s.PageBreak; }));
  std::vector<WebPlayer> rows;
  for (std::size_t i = 0; i < listed; ++i) {
    rows.push_back({Trimmed(standings[i].Name), standings[i].Score, Trimmed(standings[i].Date)});
  }
  return rows;
}

WebMonth MonthOf(const records::HallOfFameEntry& entry) {
  // A name that ends in periods of its own loses them with the fill: the file cannot tell them
  // apart.
  const std::size_t end = entry.Name.find_last_not_of('.');
  const std::string_view name =
      std::string_view(entry.Name).substr(0, end == std::string::npos ? 0 : end + 1);
  return {entry.MonthYear, Trimmed(name), std::string(platform::Trim(entry.Score))};
}

WebLeague League(const records::InterBbsHeader& header,
                 std::span<const records::InterBbsEntry> fileOrder, int listLength) {
  WebLeague league{header, {}, {}};
  std::vector<records::InterBbsEntry> sorted(fileOrder.begin(), fileOrder.end());
  records::SortInterBbsStandings(sorted);
  for (const std::size_t i :
       records::ListedInterBbsPlaces<records::InterBbsEntry>(sorted, listLength)) {
    league.Standings.push_back({static_cast<int>(i) + 1, sorted[i]});
  }
  int place = 0;
  for (const std::size_t k : TopTenPositions(fileOrder)) {
    league.TopTen.push_back({++place, fileOrder[k]});
  }
  return league;
}

}  // namespace

WebStandings GatherWebStandings(const WebSources& sources) {
  WebStandings page;
  page.BbsName = sources.BbsName;
  page.Made = sources.Made;
  page.Players = ListedPlayers(sources.Players, sources.ListLength);
  const std::span<const std::string> lines = sources.HallOfFameLines;
  for (std::size_t n = records::kPlainHallOfFameHeaderLines; n < lines.size(); ++n) {
    if (platform::Trim(lines[n]).empty()) continue;
    if (const auto entry = records::ReadPlainHallOfFameLine(lines[n])) {
      page.HallOfFame.push_back(MonthOf(*entry));
    } else {
      page.Problems.push_back(std::string(records::kPlainHallOfFameName) + " line " +
                              std::to_string(n + 1) + " is not a month's entry; left out");
    }
  }
  if (sources.LeagueHeader != nullptr) {
    page.League = League(*sources.LeagueHeader, sources.LeagueEntries, sources.ListLength);
  }
  return page;
}

}  // namespace marlo::sysop
