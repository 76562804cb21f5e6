// The "did you mean" of a misspelt word: the known words nearest to it, as git and ninja offer.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::sysop {

// Edits (a letter put in, left out, changed, or two neighbours swapped) between two words,
// ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The known words nearest to `word`, in their order: none when even the nearest needs more than
// two edits or more edits than half the word's letters (so "x" suggests nothing).
std::vector<std::string_view> NearestWords(std::string_view word,
                                           std::span<const std::string_view> known);

// " Did you mean 'players'?", " Did you mean 'note' or 'notes'?", or "" when nothing is near.
std::string DidYouMean(std::string_view word, std::span<const std::string_view> known);

}  // namespace marlo::sysop
