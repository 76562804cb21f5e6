// The local standings: every player of the player file by score, highest first, and the
// top-players list built from them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/player_record.h"

namespace marlo::records {

inline constexpr char kStandingsTitle[] = "MARLO  POKER        TOP        PLAYERS";

struct StandingsEntry {
  std::string Name;  // 30 characters as stored
  double Score = 0.0;
  std::string Date;  // the last play date, 8 characters
};

using LocalStandings = std::vector<StandingsEntry>;

// Highest score first; players with equal scores keep their order in the file.
void SortStandings(LocalStandings& standings);

// The standings of the records in file order (after any posting).
LocalStandings BuildStandings(std::span<const PlayerRecord> records);

// The best score, or 0 when nobody has played.
double TopScore(const LocalStandings& standings);

// The list stops at the first entry whose name begins with ".." or whose score is 0.
bool EndsList(const StandingsEntry& entry);

// The score in its seven-character column: a blank and the whole number, right-aligned. A score
// too long for the column widens it rather than lose digits.
std::string ScoreColumn(double score);

// One entry as the list and the bulletins show it: the name, two blanks, the score column, six
// blanks and the date.
std::string StandingsLineText(const StandingsEntry& entry);

// The top-players screen list, step by step: the entries shown, each at its row, with a page
// break wherever the screen is full. At a page break the screen asks to go on (an "E" ends the
// list there) and draws the header again. The first page holds 13 entries on rows 7 to 19, later
// pages 14 on rows 6 to 19; at most `listLength` entries are shown (at least the first).
struct TopPlayersStep {
  bool PageBreak = false;
  int Row = 0;
  std::string Text;  // when not a page break
};
std::vector<TopPlayersStep> TopPlayersListing(const LocalStandings& standings, int listLength);

}  // namespace marlo::records
