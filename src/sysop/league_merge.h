// The league's import on the standings, as pure steps: which packets are taken, and what
// MARLO.ISC becomes with them.
//
// - Each BBS's entries are replaced by those of its newest packet; a packet older than one
//   already taken changes no entry, and the packet taken before, given again, is "already taken".
// - Entries of a month other than the current one are removed. At the first import of a month
//   the header's prior winner becomes the best of them (by score, the first in file order among
//   equals; score above 0), or "No Prior Month High Score" when there is none after an earlier
//   import; a later import of the same month replaces it only with a better entry of the month
//   before from a packet that came late. The month of the last import is kept in the header
//   itself, so the turn of the month happens once, in the same write as its entries.
// - This BBS's own entries are the door's: they are never replaced by a packet.
// - MARLO.ISC holds at most kMaxLeagueEntries entries: a packet that would bring it past them is
//   not taken, and its BBS's entries stay as they were.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/interbbs_record.h"
#include "sysop/league_packet.h"

namespace marlo::sysop {

// As many as the door reads: MARLO.ISC's most records less its header.
inline constexpr std::size_t kMaxLeagueEntries =
    static_cast<std::size_t>(records::kMostInterBbsRecords - 1);

enum class PacketFate {
  kTaken,         // its BBS's entries are now its entries; its notes are delivered
  kAlreadyTaken,  // the same packet was taken before
  kOlder,         // a newer packet of its BBS was taken, before or in this import
  kNoRoom,        // MARLO.ISC would hold more than kMaxLeagueEntries entries
};

// For each packet (by its mark), what becomes of it: per BBS the newest of those given is taken
// when it is newer than `newest` holds for that BBS (by BbsKey).
std::vector<PacketFate> ChoosePackets(std::span<const PacketMark> marks,
                                      const std::map<std::string, PacketMark>& newest);

struct StandingsMerge {
  std::size_t EntriesRemoved = 0;  // of months before the current one
  bool PriorWinnerChanged = false;
};

// Merges the packets into the content of MARLO.ISC. `fates` are ChoosePackets's; a taken packet
// for which there is no room becomes kNoRoom. `yearMonth` is "YYYYMM" now; `stateMonth` the month
// of the last import as a state of the first version kept it, used when the header holds none.
StandingsMerge MergeStandings(records::InterBbsContent& content,
                              std::span<const LeaguePacket> packets, std::span<PacketFate> fates,
                              std::string_view thisBbs, std::string_view yearMonth,
                              std::string_view stateMonth,
                              std::size_t maxEntries = kMaxLeagueEntries);

// "MM" of the month before `yearMonth` ("YYYYMM").
std::string PreviousMonth(std::string_view yearMonth);

}  // namespace marlo::sysop
