// The league's import, as a pure step: the standings file and the league state as they are, the
// packets that arrived, and what they become.
//
// - Each BBS's entries are replaced by those of its newest packet; a packet older than one
//   already taken changes no entry.
// - Notes of a packet not seen before that are addressed to this BBS become new notes here
//   (notes for a third BBS are not passed on). A packet seen before delivers nothing.
// - Entries of a month other than the current one are removed. At the first import of a month
//   the header's prior winner becomes the best of them (by score, the first in file order among
//   equals; score above 0), or "No Prior Month High Score" when there is none after an earlier
//   import; a later import of the same month replaces it only with a better entry of the month
//   before from a packet that came late.
// - This BBS's own entries are the door's: they are never replaced by a packet.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "messages/store/message_record.h"
#include "records/interbbs_record.h"
#include "sysop/league_packet.h"
#include "sysop/league_state.h"

namespace marlo::sysop {

struct LeagueMergeInput {
  records::InterBbsHeader Header;
  std::vector<records::InterBbsEntry> Entries;  // MARLO.ISC records 2 onward
  LeagueState State;
  std::string ThisBbs;    // this BBS's name (configuration line 2)
  std::string YearMonth;  // "YYYYMM" now
};

// What happened to one packet.
struct PacketOutcome {
  bool EntriesTaken = false;  // the BBS's entries are now this packet's
  bool SeenBefore = false;    // its notes were delivered by an earlier import
  std::size_t NotesDelivered = 0;
};

struct LeagueMergeResult {
  records::InterBbsHeader Header;
  std::vector<records::InterBbsEntry> Entries;
  std::vector<messages::MessageRecord> NotesToDeliver;
  LeagueState State;
  std::vector<PacketOutcome> Outcomes;  // one per packet, in the order given
  std::size_t EntriesRemoved = 0;       // of months before the current one
  bool PriorWinnerChanged = false;
};

// The packets must be decoded (DecodePacket) and none of them from this BBS.
LeagueMergeResult MergeLeague(LeagueMergeInput input, std::span<const LeaguePacket> packets);

// "MM" of the month before `yearMonth` ("YYYYMM").
std::string PreviousMonth(std::string_view yearMonth);

}  // namespace marlo::sysop
