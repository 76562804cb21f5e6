// The inter-BBS standings: the players of every BBS in MARLO.ISC by score, highest first, with
// the previous month's winner that the outside exchange put in the header; and the rules by which
// this BBS's players are copied into the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_text.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"

namespace marlo::records {

inline constexpr char kGameTitle[] = "MARLO POKER";

// One entry as the standings screen and the bulletins show it: the five fields they use, held in
// place, so the standings of a large file take a third of the memory its whole entries would.
struct InterBbsStanding {
  platform::FieldText<interbbs_entry_layout::Bbs.Width> Bbs;
  platform::FieldText<interbbs_entry_layout::Name.Width> Name;
  double Score = 0.0;
  platform::FieldText<interbbs_entry_layout::Location.Width> Location;
  platform::FieldText<interbbs_entry_layout::Plays.Width> Plays;
};

InterBbsStanding StandingOf(const InterBbsEntry& entry);

struct InterBbsStandings {
  std::string PriorWinnerName;  // as stored, 25 characters
  std::string PriorWinnerBbs;   // as stored, 35 characters
  double PriorWinnerScore = 0.0;
  std::vector<InterBbsStanding> Entries;  // sorted
};

// Highest score first, by a Shell sort whose gap halves after every sweep: for each gap, every
// entry from the gap onward is exchanged with the one a gap before it while that one's score is
// lower (a score that is not a number is never "at least" another, so it is always exchanged).
// Entries with equal scores are never exchanged with each other directly, but the wide early
// gaps can carry one past another, so their order afterwards is the one this sort gives, not the
// file's.
void SortInterBbsStandings(std::vector<InterBbsEntry>& entries);

// The same sort over scores alone: the positions (from 0) of the scores in sorted order.
std::vector<std::uint32_t> InterBbsSortOrder(std::span<const double> scores);

// A score with the position (from 0) of its entry: what the sort moves, never the entries.
struct ScoreKey {
  double Score;
  std::uint32_t Position;
};
// The same sort over keys made beforehand, in place.
void SortScoreKeys(std::span<ScoreKey> keys);

// The score the sort above puts first, found from the scores one at a time where that is certain
// without the sort: the highest score (0 when there is none). Where a score is not a number (the
// sort moves such a score unlike any other) or the highest is zero with both 0 and -0 among the
// scores (which of the two comes first is the sort's), only the sort can tell.
class LeadingScore {
 public:
  void Add(double score);
  bool NeedsTheSort() const { return notANumber_ || (highest_ == 0.0 && zero_ && minusZero_); }
  double Highest() const { return highest_; }

 private:
  bool any_ = false;
  bool notANumber_ = false;
  bool zero_ = false;
  bool minusZero_ = false;
  double highest_ = 0.0;
};

// Whether an entry's stored BBS name is `bbsName`: the characters the field holds (35) without
// trailing blanks and regardless of case, so a BBS name too long for its field still matches.
bool IsBbsName(std::string_view storedBbs, std::string_view bbsName);

// Whether the entry is the caller's: the player name (on the 25 characters of its field) and this
// BBS, each compared as above.
bool IsCallersEntry(const InterBbsEntry& entry, std::string_view playerName,
                    std::string_view bbsName);
bool IsCallersEntry(const InterBbsStanding& entry, std::string_view playerName,
                    std::string_view bbsName);

// The score's whole part right-aligned in `width` characters; a longer number widens the column
// rather than lose digits.
std::string WholeScoreColumn(double score, std::size_t width);

// The prior winner's score without leading blanks: whole values without decimals.
std::string PriorScoreText(double score);

}  // namespace marlo::records
