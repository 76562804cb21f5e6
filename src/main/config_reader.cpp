#include "main/config_reader.h"

#include <cstddef>

#include "platform/error.h"
#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::mainseq {
namespace {

using platform::Int16FromText;
using platform::TrimRight;

// The text of configuration line n (5..37).
class Lines {
 public:
  explicit Lines(std::span<const std::string> lines) : lines_(lines) {}
  const std::string& operator[](int n) const { return lines_[n - kFirstGameConfigLine]; }

 private:
  std::span<const std::string> lines_;
};

struct LineMeaning {
  int First;
  int Last;
  std::string_view Meaning;
};

constexpr LineMeaning kLineMeanings[] = {
    {kUnusedLine5, kUnusedLine5, "not used"},
    {kGamesPerDayLine, kGamesPerDayLine, "games per day"},
    {kCarryOverDaysLine, kCarryOverDaysLine, "carry-over days"},
    {kPlainBulletinLine, kPlainBulletinLine, "top-players bulletin, plain"},
    {kAnsiBulletinLine, kAnsiBulletinLine, "top-players bulletin, ANSI"},
    {kPlainHallOfFameCopyLine, kPlainHallOfFameCopyLine, "hall-of-fame copy, plain"},
    {kAnsiHallOfFameCopyLine, kAnsiHallOfFameCopyLine, "hall-of-fame copy, ANSI"},
    {kLine12, kLine12, "not used (1 or 2)"},
    {kAnswerTimeoutLine, kAnswerTimeoutLine, "answer time-out, minutes"},
    {kGameMinutesLine, kGameMinutesLine, "game minutes per visit"},
    {kMonthlyResetLine, kMonthlyResetLine, "monthly reset"},
    {kSysopUnlimitedLine, kSysopUnlimitedLine, "sysop plays without limit"},
    {kFirstLevelRuleLine, kFirstLevelRuleLine + kLevelRuleCount - 1, "security rule"},
    {kFirstBlackoutLine, kFirstBlackoutLine + kBlackoutCount - 1, "blackout period"},
    {kInterBbsLine, kInterBbsLine, "inter-BBS standings"},
    {kInstructionsAnswerLine, kInstructionsAnswerLine, "instructions need an answer"},
    {kListLengthLine, kListLengthLine, "most players in the score lists"},
    {kHallOfFameLengthLine, kHallOfFameLengthLine, "hall-of-fame entries kept"},
    {kFileUnderAliasLine, kFileUnderAliasLine, "DOOR.SYS callers under alias"},
    {kMessageCentreLine, kMessageCentreLine, "message centre"},
};

std::int32_t KeyboardTimeoutSeconds(std::string_view line) {
  const double seconds = platform::RoundHalfEven(platform::LeadingNumber(line) * 60.0);
  return seconds < 120.0 || seconds > 299.0 ? 299 : static_cast<std::int32_t>(seconds);
}

}  // namespace

std::string_view GameConfigLineMeaning(int line) {
  for (const LineMeaning& meaning : kLineMeanings) {
    if (line >= meaning.First && line <= meaning.Last) return meaning.Meaning;
  }
  return {};
}

bool IsYes(std::string_view line) { return platform::UpperCase(line) == "Y"; }

LevelRule ParseLevelRule(std::string_view line) {
  if (line.size() != 9 || line[3] != '=' || line[6] != '/') return LevelRule{};
  return LevelRule{Int16FromText(line.substr(0, 3)), Int16FromText(line.substr(4, 2)),
                   Int16FromText(line.substr(7, 2))};
}

GameConfig ParseGameConfig(std::span<const std::string> lineTexts) {
  if (lineTexts.size() < static_cast<std::size_t>(kGameConfigLineCount)) {
    platform::RaiseError(platform::kInputPastEnd, "configuration file has too few lines");
  }
  const Lines line(lineTexts);
  GameConfig config;

  config.GamesPerDay = Int16FromText(line[kGamesPerDayLine]);
  config.GamesPerDayText = line[kGamesPerDayLine];
  if (config.GamesPerDay < 1) {
    // The raised limit is what the caller is shown too, not the "0" or blank that was read.
    config.GamesPerDay = 1;
    config.GamesPerDayText = "1";
  }

  config.CarryOverDays = Int16FromText(line[kCarryOverDaysLine]);
  if (config.CarryOverDays < 1 || config.CarryOverDays > 27) config.CarryOverDays = 0;

  config.PlainBulletin = TrimRight(line[kPlainBulletinLine]);
  config.AnsiBulletin = TrimRight(line[kAnsiBulletinLine]);
  config.PlainHallOfFameCopy = TrimRight(line[kPlainHallOfFameCopyLine]);
  config.AnsiHallOfFameCopy = TrimRight(line[kAnsiHallOfFameCopyLine]);

  config.Line12 = Int16FromText(line[kLine12]);
  if (config.Line12 != 1) config.Line12 = 2;

  config.KeyboardTimeout = KeyboardTimeoutSeconds(line[kAnswerTimeoutLine]);
  config.GameTimeLimit = Int16FromText(line[kGameMinutesLine]);
  config.MonthlyMaintenance = platform::UpperCase(line[kMonthlyResetLine]) != "N";
  config.SysopUnlimited = IsYes(line[kSysopUnlimitedLine]);

  for (int k = 0; k < kLevelRuleCount; ++k)
    config.LevelRules[k] = ParseLevelRule(line[kFirstLevelRuleLine + k]);
  for (int k = 0; k < kBlackoutCount; ++k) config.Blackouts[k] = line[kFirstBlackoutLine + k];

  config.InterBbsActive = Int16FromText(line[kInterBbsLine]);
  config.InstructionsAnswerRequired = IsYes(line[kInstructionsAnswerLine]);
  config.ListLength = Int16FromText(line[kListLengthLine]);
  if (config.ListLength == 0) config.ListLength = 32766;
  config.HallOfFameLength = Int16FromText(line[kHallOfFameLengthLine]);
  config.FileUnderAlias = IsYes(line[kFileUnderAliasLine]);
  config.MessageCentre = IsYes(line[kMessageCentreLine]);
  return config;
}

}  // namespace marlo::mainseq
