// The game's part of the configuration file: lines 5 to 37, read after door start-up has taken
// lines 1 to 4 (the drop-file path, the BBS name and the sysop's two names). A line's meaning is
// its position; every value that is empty or out of range takes the default given beside it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace marlo::mainseq {

inline constexpr int kFirstGameConfigLine = 5;
inline constexpr int kLastGameConfigLine = 37;
inline constexpr int kGameConfigLineCount = kLastGameConfigLine - kFirstGameConfigLine + 1;

// A security-level rule, written LLL=GG/TT: callers of level LLL get GG games a day and TT game
// minutes (0: their minutes left). Level 0 or games 0 never applies.
struct LevelRule {
  std::int16_t Level = 0;
  std::int16_t Games = 0;
  std::int16_t Minutes = 0;

  bool operator==(const LevelRule&) const = default;
};

inline constexpr int kLevelRuleCount = 10;
inline constexpr int kBlackoutCount = 5;

// The game's lines by their number in the file.
enum GameConfigLine : int {
  kUnusedLine5 = 5,
  kGamesPerDayLine = 6,
  kCarryOverDaysLine = 7,
  kPlainBulletinLine = 8,
  kAnsiBulletinLine = 9,
  kPlainHallOfFameCopyLine = 10,
  kAnsiHallOfFameCopyLine = 11,
  kLine12 = 12,
  kAnswerTimeoutLine = 13,
  kGameMinutesLine = 14,
  kMonthlyResetLine = 15,
  kSysopUnlimitedLine = 16,
  kFirstLevelRuleLine = 17,  // to 26
  kFirstBlackoutLine = 27,   // to 31
  kInterBbsLine = 32,
  kInstructionsAnswerLine = 33,
  kListLengthLine = 34,
  kHallOfFameLengthLine = 35,
  kFileUnderAliasLine = 36,
  kMessageCentreLine = 37,
};
static_assert(kFirstLevelRuleLine + kLevelRuleCount == kFirstBlackoutLine);
static_assert(kFirstBlackoutLine + kBlackoutCount == kInterBbsLine);

// What a game line (5 to 37) means, in a few words ("games per day"), as the sysop's
// configuration check names it.
std::string_view GameConfigLineMeaning(int line);
// The member defaults are what the door runs with when no configuration file is read (a local
// visit): the values empty lines give, except where an empty line would stop the visit: the four
// file names are "NONE" and the blackout lines are not in use.
struct GameConfig {
  std::int16_t GamesPerDay = 1;              // line 6, at least 1
  std::string GamesPerDayText = "1";         // line 6 as read, shown after "of"
  std::int16_t CarryOverDays = 0;            // line 7: 1..27, anything else 0 (off)
  std::string PlainBulletin = "NONE";        // line 8, trailing blanks removed
  std::string AnsiBulletin = "NONE";         // line 9, trailing blanks removed
  std::string PlainHallOfFameCopy = "NONE";  // line 10, trailing blanks removed
  std::string AnsiHallOfFameCopy = "NONE";   // line 11, trailing blanks removed
  std::int16_t Line12 = 2;                   // line 12, not used by the game: 1 or 2
  std::int32_t KeyboardTimeout = 299;        // line 13 minutes as seconds, 120..299, else 299
  std::int16_t GameTimeLimit = 0;            // line 14 minutes; 0: the caller's minutes left
  bool MonthlyMaintenance = true;            // line 15: off only for "N" (either case)
  bool SysopUnlimited = false;               // line 16: "Y" (either case)
  std::array<LevelRule, kLevelRuleCount> LevelRules{};  // lines 17..26
  std::array<std::string, kBlackoutCount> Blackouts{"XXXX/YYYY", "XXXX/YYYY", "XXXX/YYYY",
                                                    "XXXX/YYYY", "XXXX/YYYY"};  // lines 27..31
  std::int16_t InterBbsActive = 0;          // line 32, non-zero: inter-BBS standings on
  bool InstructionsAnswerRequired = false;  // line 33 "Y": Enter does not skip the instructions
  std::int16_t ListLength = 32766;          // line 34, most players listed; 0 becomes 32766
  std::int16_t HallOfFameLength = 0;        // line 35, entries kept; 0 keeps all
  bool FileUnderAlias = false;              // line 36 "Y"
  bool MessageCentre = false;               // line 37 "Y"

  bool operator==(const GameConfig&) const = default;
};

// Lines 5 to 37 in file order, each without its line end. Fewer lines than that is a failure
// (input past end); lines after them are not looked at.
GameConfig ParseGameConfig(std::span<const std::string> lines);

// A rule line: exactly 9 characters with "=" fourth and "/" seventh; anything else is no rule.
LevelRule ParseLevelRule(std::string_view line);

// The yes/no reading of lines 16, 33, 36 and 37: upper-cased, only "Y" is yes.
bool IsYes(std::string_view line);

}  // namespace marlo::mainseq
