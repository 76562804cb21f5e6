#include "sysop/spelling.h"

#include <algorithm>

#include "platform/text_field.h"

namespace marlo::sysop {

std::size_t EditDistance(std::string_view aText, std::string_view bText) {
  const std::string a = platform::UpperCase(aText);
  const std::string b = platform::UpperCase(bText);
  // Three rows of the distance table (the one before last is needed for a swap).
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    before.swap(last);
    last.swap(row);
  }
  return last[b.size()];
}

std::vector<std::string_view> NearestWords(std::string_view word,
                                           std::span<const std::string_view> known) {
  const std::size_t most = std::min<std::size_t>(2, word.size() / 2);
  std::size_t best = most + 1;
  std::vector<std::string_view> nearest;
  for (const std::string_view candidate : known) {
    const std::size_t distance = EditDistance(word, candidate);
    if (distance > best) continue;
    if (distance < best) nearest.clear();
    best = distance;
    if (std::find(nearest.begin(), nearest.end(), candidate) == nearest.end()) {
      nearest.push_back(candidate);
    }
  }
  return best <= most ? nearest : std::vector<std::string_view>{};
}

std::string DidYouMean(std::string_view word, std::span<const std::string_view> known) {
  const std::vector<std::string_view> nearest = NearestWords(word, known);
  if (nearest.empty()) return "";
  std::string text = " Did you mean ";
  for (std::size_t k = 0; k < nearest.size(); ++k) {
    if (k > 0) text += k + 1 == nearest.size() ? " or " : ", ";
    text += "'" + std::string(nearest[k]) + "'";
  }
  return text + "?";
}

}  // namespace marlo::sysop
