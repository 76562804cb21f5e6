#include "sysop/top_ten.h"

#include <cstdio>

#include "platform/text_field.h"
#include "records/interbbs_standings.h"

namespace marlo::sysop {

std::string TopTenText(std::span<const records::InterBbsEntry> sortedEntries) {
  std::string text = "                      MARLO POKER    L e a g u e   T o p   T e n\r\n \r\n";
  text += " #  Player Name..............     Score  BBS Name...........................\r\n";
  int rank = 0;
  for (const records::InterBbsEntry& entry : sortedEntries) {
    if (rank == 10) break;
    if (!(entry.Score > 0)) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%2d", ++rank);
    text += std::string(number) + "  " + platform::FitField(entry.Name, 25) +
            records::WholeScoreColumn(entry.Score, 10) + "  " +
            std::string(platform::TrimRight(entry.Bbs)) + "\r\n";
  }
  return text;
}

}  // namespace marlo::sysop
