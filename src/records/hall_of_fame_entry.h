// The text of the hall of fame: one line per month for the month's best player, under a header
// that names the BBS. It is kept twice, as plain text (LRKHOF.ASC) and in ANSI colour
// (LRKHOF.ANS); every line ends with CR LF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "records/player_record.h"

namespace marlo::records {

inline constexpr char kPlainHallOfFameName[] = "LRKHOF.ASC";
inline constexpr char kAnsiHallOfFameName[] = "LRKHOF.ANS";
inline constexpr char kHallOfFameTitle[] = "MARLO POKER    Hall of Fame";

// Header lines above the entries; trimming keeps them.
inline constexpr std::size_t kPlainHallOfFameHeaderLines = 3;
inline constexpr std::size_t kAnsiHallOfFameHeaderLines = 4;

// One month's winner, in the three columns of an entry.
struct HallOfFameEntry {
  std::string MonthYear;  // "MM/YY", the month the winner's record was created
  std::string Name;       // the name without trailing blanks, filled with periods to 30
  std::string Score;      // the whole score, right-aligned in 8

  // Month/year, two blanks, name, one blank, score: 46 characters.
  std::string Text() const;
};

// The entry for the month's winner, archived while the clock reads `year`-`month` (the month
// that follows the winner's). The year is the one of the winner's record's month: the year
// before when that month lies after the current one (December archived in January, or in a
// later month when the door was not used for a while).
HallOfFameEntry MakeHallOfFameEntry(const PlayerRecord& winner, int year, int month);

// Blanks that centre a text of `length` on the 80 columns: (80 - length) / 2 rounded to the
// nearest whole number, a half to the even one; none when the text fills the line.
std::size_t CentringBlanks(std::size_t length);

// The header lines: the BBS name and the title centred, then a line of one blank; the ANSI file
// clears the screen first and colours the name and the title.
std::string PlainHallOfFameHeader(std::string_view bbsName);
std::string AnsiHallOfFameHeader(std::string_view bbsName);

// An entry's line: the plain file centres the entry text; the ANSI file indents it by
// (80 - its length) / 2 rounded down and colours the three columns.
std::string PlainHallOfFameLine(const HallOfFameEntry& entry);
std::string AnsiHallOfFameLine(const HallOfFameEntry& entry);

// An entry line of the plain file read back (without its line end; the centring blanks may be
// there or not): nothing when the line is not one the door writes: "MM/YY" with a month 01-12,
// two blanks, the 30-character name, a blank and the score, a whole number of 8 or more
// characters (wider when it outgrew the column).
std::optional<HallOfFameEntry> ReadPlainHallOfFameLine(std::string_view line);

}  // namespace marlo::records
