// MARLO.T10, which the door shows after the inter-BBS standings: the ten best players of the
// league with their BBS, written by the exchange after every import.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "records/interbbs_record.h"

namespace marlo::sysop {

inline constexpr char kTopTenFileName[] = "MARLO.T10";

// The league's ten best: the positions in `entries` of the first ten players with a score above
// 0 in the order of the door's standings (SortInterBbsStandings, whose order of equal scores is
// its own).
std::vector<std::size_t> TopTenPositions(std::span<const records::InterBbsEntry> entries);

// The text (CR LF lines): the ANSI screen clear and cursor home, a title, the column heads, then
// the players of TopTenPositions, each with their BBS.
std::string TopTenText(std::span<const records::InterBbsEntry> entries);

// The positions of `scores` in the order SortInterBbsStandings puts entries with these scores:
// the same Shell sort, moving positions instead of whole entries.
std::vector<std::size_t> StandingsOrder(std::span<const double> scores);

}  // namespace marlo::sysop
