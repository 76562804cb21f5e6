#include "sysop/league_merge.h"

#include <map>

#include "platform/text_field.h"

namespace marlo::sysop {
namespace {

std::string EntryMonth(const records::InterBbsEntry& entry) {
  return std::string(std::string_view(entry.Date).substr(0, 2));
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

LeagueMergeResult MergeLeague(LeagueMergeInput input, std::span<const LeaguePacket> packets) {
  LeagueMergeResult result;
  result.State = std::move(input.State);
  result.Header = std::move(input.Header);
  result.Outcomes.resize(packets.size());
  const std::string thisBbs = BbsKey(input.ThisBbs);

  // The newest packet of each BBS among those given, when it is newer than the one taken before.
  std::map<std::string, std::size_t> newest;
  for (std::size_t k = 0; k < packets.size(); ++k) {
    const PacketMark mark{packets[k].Time, packets[k].Sequence, packets[k].Bbs};
    const std::string key = BbsKey(mark.Bbs);
    const auto before = result.State.Newest.find(key);
    if (before != result.State.Newest.end() && !mark.NewerThan(before->second)) continue;
    const auto chosen = newest.find(key);
    if (chosen == newest.end() ||
        mark.NewerThan({packets[chosen->second].Time, packets[chosen->second].Sequence, ""})) {
      newest[key] = k;
    }
  }

  // Entries of the BBSes whose packets are taken give way to the packets' entries.
  std::vector<records::InterBbsEntry> entries;
  entries.reserve(input.Entries.size());
  for (records::InterBbsEntry& entry : input.Entries) {
    const std::string key = BbsKey(entry.Bbs);
    if (key == thisBbs || !newest.contains(key)) entries.push_back(std::move(entry));
  }
  for (const auto& [key, k] : newest) {
    const LeaguePacket& packet = packets[k];
    for (const records::InterBbsEntry& entry : packet.Entries) entries.push_back(entry);
    result.State.Newest[key] = PacketMark{packet.Time, packet.Sequence, packet.Bbs};
    result.Outcomes[k].EntriesTaken = true;
  }

  // Notes, once per packet.
  for (std::size_t k = 0; k < packets.size(); ++k) {
    const LeaguePacket& packet = packets[k];
    if (!result.State.Seen.emplace(BbsKey(packet.Bbs), packet.Sequence).second) {
      result.Outcomes[k].SeenBefore = true;
      continue;
    }
    for (const messages::MessageRecord& note : packet.Notes) {
      if (BbsKey(note.ToBbs) != thisBbs) continue;
      messages::MessageRecord delivered = note;
      // Stored under this BBS's name exactly as the door compares it.
      delivered.ToBbs =
          platform::FitField(input.ThisBbs, messages::message_record_layout::ToBbs.Width);
      result.NotesToDeliver.push_back(std::move(delivered));
      ++result.Outcomes[k].NotesDelivered;
    }
  }

  // The month: the prior winner, then the old entries go.
  const std::string month = input.YearMonth.substr(4, 2);
  const std::string previous = PreviousMonth(input.YearMonth);
  if (result.State.Month != input.YearMonth) {
    // The first import of the month: the best of every entry about to go.
    const records::InterBbsEntry* best = BestEntry(
        entries, [&month](const records::InterBbsEntry& e) { return EntryMonth(e) != month; });
    if (best != nullptr) {
      TakeAsPriorWinner(result.Header, *best);
      result.PriorWinnerChanged = true;
    } else if (!result.State.Month.empty()) {
      // A month without a winner: the one before it is no longer the prior month's.
      const records::InterBbsHeader fresh;
      result.Header.PriorMonth = previous;
      result.Header.PriorWinnerName = fresh.PriorWinnerName;
      result.Header.PriorWinnerScore = fresh.PriorWinnerScore;
      result.Header.PriorWinnerBbs = fresh.PriorWinnerBbs;
      result.PriorWinnerChanged = true;
    }
  } else if (result.Header.PriorMonth == previous) {
    // A packet of last month that came late can still hold its winner.
    const records::InterBbsEntry* best = BestEntry(
        entries,
        [&previous](const records::InterBbsEntry& e) { return EntryMonth(e) == previous; });
    if (best != nullptr && best->Score > result.Header.PriorWinnerScore) {
      TakeAsPriorWinner(result.Header, *best);
      result.PriorWinnerChanged = true;
    }
  }
  result.State.Month = input.YearMonth;
  for (records::InterBbsEntry& entry : entries) {
    if (EntryMonth(entry) == month) {
      result.Entries.push_back(std::move(entry));
    } else {
      ++result.EntriesRemoved;
    }
  }
  return result;
}

}  // namespace marlo::sysop
