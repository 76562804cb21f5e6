// MARLO.T10, which the door shows after the inter-BBS standings: the ten best players of the
// league with their BBS, written by the exchange after every import.
#pragma once

#include <span>
#include <string>

#include "records/interbbs_record.h"

namespace marlo::sysop {

inline constexpr char kTopTenFileName[] = "MARLO.T10";

// The text (CR LF lines) for entries in standings order: a title, the column heads, then one
// line per player with a score above 0, at most ten.
std::string TopTenText(std::span<const records::InterBbsEntry> sortedEntries);

}  // namespace marlo::sysop
