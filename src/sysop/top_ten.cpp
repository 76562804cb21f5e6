#include "sysop/top_ten.h"

#include <cstdio>

#include "platform/text_field.h"
#include "records/interbbs_standings.h"

namespace marlo::sysop {

std::vector<std::size_t> StandingsOrder(std::span<const double> scores) {
  std::vector<std::size_t> order(scores.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // Positions from 1 as the door's sort counts them.
  const std::size_t count = order.size();
  auto score = [&](std::size_t k) { return scores[order[k - 1]]; };
  std::size_t gap = count;
  while (gap > 1) {
    gap /= 2;
    for (std::size_t i = 1; i + gap <= count; ++i) {
      for (std::size_t j = i; j >= 1; j -= gap) {
        if (score(j) >= score(j + gap)) break;
        std::swap(order[j - 1], order[j + gap - 1]);
        if (j <= gap) break;
      }
    }
  }
  return order;
}

std::vector<std::size_t> TopTenPositions(std::span<const records::InterBbsEntry> entries) {
  constexpr std::size_t kTopTen = 10;
  std::vector<double> scores;
  scores.reserve(entries.size());
  for (const records::InterBbsEntry& entry : entries) scores.push_back(entry.Score);
  std::vector<std::size_t> best;
  for (const std::size_t k : StandingsOrder(scores)) {
    if (best.size() == kTopTen) break;
    if (entries[k].Score > 0) best.push_back(k);
  }
  return best;
}

std::string TopTenText(std::span<const records::InterBbsEntry> entries) {
  // The screen is cleared and the list starts at the top, below nothing the door showed before.
  std::string text =
      "\x1B[2J\x1B[H                      MARLO POKER    L e a g u e   T o p   T e n\r\n \r\n";
  text += " #  Player Name..............     Score  BBS Name...........................\r\n";
  int rank = 0;
  for (const std::size_t k : TopTenPositions(entries)) {
    const records::InterBbsEntry& entry = entries[k];
    char number[16];
    std::snprintf(number, sizeof number, "%2d", ++rank);
    text += std::string(number) + "  " + platform::FitField(entry.Name, 25) +
            records::WholeScoreColumn(entry.Score, 10) + "  " +
            std::string(platform::TrimRight(entry.Bbs)) + "\r\n";
  }
  return text;
}

}  // namespace marlo::sysop
