// The local standings: every player of the player file by score, highest first, and the
// top-players list built from them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_text.h"
#include "records/player_record.h"
#include "records/stored_players.h"

namespace marlo::records {

inline constexpr char kStandingsTitle[] = "MARLO  POKER        TOP        PLAYERS";

// Held in place at the stored widths, so the standings of a large file take one allocation.
struct StandingsEntry {
  platform::FieldText<player_record_layout::Name.Width> Name;  // as stored
  double Score = 0.0;
  platform::FieldText<player_record_layout::LastPlayDate.Width> Date;  // the last play date
};

using LocalStandings = std::vector<StandingsEntry>;

// Highest score first; players with equal scores keep their order in the file (the order an
// exchange sort that swaps neighbours only when the lower one has the higher score leaves). A
// damaged score that is not a number sorts below every other.
void SortStandings(LocalStandings& standings);

// The same order over scores alone: the positions (from 0) of the scores in standings order.
std::vector<std::uint32_t> StandingsOrder(std::span<const double> scores);

// The standings of the records in file order (after any posting).
LocalStandings BuildStandings(std::span<const PlayerRecord> records);
LocalStandings BuildStandings(const StoredPlayers& players);

// The best score, or 0 when nobody has played.
double TopScore(const LocalStandings& standings);

// The list stops at the first entry whose name begins with ".." or whose score is 0.
bool EndsList(const StandingsEntry& entry);

// The score in its seven-character column: a blank and the whole number, right-aligned. A score
// too long for the column widens it rather than lose digits.
std::string ScoreColumn(double score);
// The highest score the standings' column shows whole: six digits after its blank.
inline constexpr std::int32_t kHighestShownScore = 999999;

// One entry as the list and the bulletins show it: the name, two blanks, the score column, six
// blanks and the date, with control characters blanked.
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
