// The inter-BBS standings screen: every BBS's players page by page, then MARLO.T10.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace marlo::records {

// The places (from 0) of the sorted standings that the screen lists: of the first `listLength`
// entries, those with a score above 0. An entry of 0 or less gets no row but counts towards the
// length.
template <typename Entry>
std::vector<std::size_t> ListedInterBbsPlaces(std::span<const Entry> sorted, int listLength) {
  const std::size_t looked =
      std::min(sorted.size(), static_cast<std::size_t>(std::max(listLength, 0)));
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < looked; ++i) {
    if (sorted[i].Score > 0.0) places.push_back(i);
  }
  return places;
}

// Brings Visit().InterBbs up from MARLO.ISC and lists it: the first ListLength entries, those
// without a positive score left out, the caller's own entry blinking in light red. Then shows
// MARLO.T10 when it exists (the door never writes it), also when the list was left with "E".
void ShowInterBbsStandings();

}  // namespace marlo::records
