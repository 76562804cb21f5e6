#include "sysop/league_merge.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/text_field.h"

namespace marlo::sysop {
namespace {

std::string EntryMonth(const records::InterBbsEntry& entry) {
  return std::string(std::string_view(entry.Date).substr(0, 2));
}

bool EntryMonthIs(const records::InterBbsEntry& entry, std::string_view month) {
  return std::string_view(entry.Date).substr(0, 2) == month;
}

bool IsYearMonth(std::string_view text) {
  return text.size() == 6 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The best entry with a score above 0 among those `wanted`, the first in file order among equals.
template <typename Wanted>
const records::InterBbsEntry* BestEntry(std::span<const records::InterBbsEntry> entries,
                                        Wanted wanted) {
  const records::InterBbsEntry* best = nullptr;
  for (const records::InterBbsEntry& entry : entries) {
    if (wanted(entry) && entry.Score > 0 && (best == nullptr || entry.Score > best->Score)) {
      best = &entry;
    }
  }
  return best;
}

void TakeAsPriorWinner(records::InterBbsHeader& header, const records::InterBbsEntry& entry) {
  header.PriorMonth = EntryMonth(entry);
  header.PriorWinnerName = std::string(std::string_view(entry.Name));
  header.PriorWinnerScore = entry.Score;
  header.PriorWinnerBbs = std::string(std::string_view(entry.Bbs));
}

}  // namespace

std::string PreviousMonth(std::string_view yearMonth) {
  int month = yearMonth.size() == 6 ? (yearMonth[4] - '0') * 10 + (yearMonth[5] - '0') : 1;
  month = month <= 1 ? 12 : month - 1;
  return std::string{static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10)};
}

std::vector<PacketFate> ChoosePackets(std::span<const PacketMark> marks,
                                      const std::map<std::string, PacketMark>& newest) {
  std::vector<PacketFate> fates(marks.size(), PacketFate::kOlder);
  std::map<std::string, std::size_t> chosen;  // by BbsKey
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const std::string key = BbsKey(marks[k].Bbs);
    const auto before = newest.find(key);
    if (before != newest.end() && !marks[k].NewerThan(before->second)) {
      if (marks[k].SamePacket(before->second)) fates[k] = PacketFate::kAlreadyTaken;
      continue;
    }
    const auto other = chosen.find(key);
    if (other == chosen.end()) {
      chosen[key] = k;
    } else if (marks[k].NewerThan(marks[other->second])) {
      other->second = k;
    } else if (marks[k].SamePacket(marks[other->second])) {
      fates[k] = PacketFate::kAlreadyTaken;  // the same packet twice in one import
    }
  }
  for (const auto& [key, k] : chosen) fates[k] = PacketFate::kTaken;
  // A copy of the chosen packet given before it is the packet taken too.
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const auto found = chosen.find(BbsKey(marks[k].Bbs));
    if (fates[k] == PacketFate::kOlder && found != chosen.end() && found->second != k &&
        marks[k].SamePacket(marks[found->second])) {
      fates[k] = PacketFate::kAlreadyTaken;
    }
  }
  return fates;
}

StandingsMerge MergeStandings(records::InterBbsContent& content,
                              std::span<const LeaguePacket> packets, std::span<PacketFate> fates,
                              std::string_view thisBbs, std::string_view yearMonth,
                              std::string_view stateMonth, std::size_t maxEntries) {
  StandingsMerge result;
  const std::string here = BbsKey(thisBbs);

  // The entries that stay: those of BBSes no packet replaces, and this BBS's own. Whether they
  // stay is decided once for each run of entries of one name (a BBS's entries mostly lie
  // together).
  std::set<std::string> replaced;
  for (std::size_t k = 0; k < packets.size(); ++k) {
    if (fates[k] == PacketFate::kTaken) replaced.insert(BbsKey(packets[k].Bbs));
  }
  std::optional<records::InterBbsEntry::Text<records::interbbs_entry_layout::Bbs>> runName;
  std::string runKey;
  bool runStays = true;
  const auto stays = [&](const records::InterBbsEntry& entry) {
    if (runName != entry.Bbs) {
      runName = entry.Bbs;
      runKey = BbsKey(entry.Bbs);
      runStays = runKey == here || !replaced.contains(runKey);
    }
    return runStays;
  };
  std::size_t total = 0;
  std::map<std::string, std::size_t> replacedCounts;
  for (const records::InterBbsEntry& entry : content.Entries) {
    if (stays(entry)) {
      ++total;
    } else {
      ++replacedCounts[runKey];
    }
  }
  // A packet whose entries do not fit keeps its BBS's entries as they were, after the packets
  // before it.
  std::map<std::string, std::vector<records::InterBbsEntry>> keptAsTheyWere;
  for (std::size_t k = 0; k < packets.size(); ++k) {
    if (fates[k] != PacketFate::kTaken) continue;
    const std::string key = BbsKey(packets[k].Bbs);
    if (total + packets[k].Entries.size() > maxEntries) {
      fates[k] = PacketFate::kNoRoom;
      total += replacedCounts[key];
      keptAsTheyWere[key];
    } else {
      total += packets[k].Entries.size();
    }
  }
  // The merge in place: no second copy of a standings file of many thousands of entries.
  std::size_t kept = 0;
  for (records::InterBbsEntry& entry : content.Entries) {
    if (stays(entry)) {
      content.Entries[kept++] = entry;
    } else if (const auto aside = keptAsTheyWere.find(runKey); aside != keptAsTheyWere.end()) {
      aside->second.push_back(entry);
    }
  }
  content.Entries.resize(kept);
  content.Entries.reserve(total);
  for (std::size_t k = 0; k < packets.size(); ++k) {
    if (fates[k] == PacketFate::kTaken) {
      content.Entries.insert(content.Entries.end(), packets[k].Entries.begin(),
                             packets[k].Entries.end());
    } else if (fates[k] == PacketFate::kNoRoom) {
      const std::vector<records::InterBbsEntry>& before = keptAsTheyWere[BbsKey(packets[k].Bbs)];
      content.Entries.insert(content.Entries.end(), before.begin(), before.end());
    }
  }
  std::vector<records::InterBbsEntry>& entries = content.Entries;

  // The month: the prior winner, then the old entries go.
  records::InterBbsHeader& header = content.Header;
  const std::string lastMonth = IsYearMonth(header.LeagueMonth) ? header.LeagueMonth
                                                                : std::string(stateMonth);
  const std::string month(yearMonth.substr(4, 2));
  const std::string previous = PreviousMonth(yearMonth);
  if (lastMonth != yearMonth) {
    // The first import of the month: the best of every entry about to go.
    const records::InterBbsEntry* best = BestEntry(
        entries, [&month](const records::InterBbsEntry& e) { return !EntryMonthIs(e, month); });
    if (best != nullptr) {
      TakeAsPriorWinner(header, *best);
      result.PriorWinnerChanged = true;
    } else if (!lastMonth.empty()) {
      // A month without a winner: the one before it is no longer the prior month's.
      const records::InterBbsHeader fresh;
      header.PriorMonth = previous;
      header.PriorWinnerName = fresh.PriorWinnerName;
      header.PriorWinnerScore = fresh.PriorWinnerScore;
      header.PriorWinnerBbs = fresh.PriorWinnerBbs;
      result.PriorWinnerChanged = true;
    }
  } else if (header.PriorMonth == previous) {
    // A packet of last month that came late can still hold its winner.
    const records::InterBbsEntry* best = BestEntry(
        entries,
        [&previous](const records::InterBbsEntry& e) { return EntryMonthIs(e, previous); });
    if (best != nullptr && best->Score > header.PriorWinnerScore) {
      TakeAsPriorWinner(header, *best);
      result.PriorWinnerChanged = true;
    }
  }
  header.LeagueMonth = std::string(yearMonth);
  result.EntriesRemoved = std::erase_if(
      entries, [&month](const records::InterBbsEntry& e) { return !EntryMonthIs(e, month); });
  return result;
}

}  // namespace marlo::sysop
