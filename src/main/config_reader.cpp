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

std::int32_t KeyboardTimeoutSeconds(std::string_view line) {
  const double seconds = platform::RoundHalfEven(platform::LeadingNumber(line) * 60.0);
  return seconds < 120.0 || seconds > 299.0 ? 299 : static_cast<std::int32_t>(seconds);
}

}  // namespace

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

  config.GamesPerDay = Int16FromText(line[6]);
  config.GamesPerDayText = line[6];
  if (config.GamesPerDay < 1) {
    // The raised limit is what the caller is shown too, not the "0" or blank that was read.
    config.GamesPerDay = 1;
    config.GamesPerDayText = "1";
  }

  config.CarryOverDays = Int16FromText(line[7]);
  if (config.CarryOverDays < 1 || config.CarryOverDays > 27) config.CarryOverDays = 0;

  config.PlainBulletin = TrimRight(line[8]);
  config.AnsiBulletin = TrimRight(line[9]);
  config.PlainHallOfFameCopy = TrimRight(line[10]);
  config.AnsiHallOfFameCopy = TrimRight(line[11]);

  config.Line12 = Int16FromText(line[12]);
  if (config.Line12 != 1) config.Line12 = 2;

  config.KeyboardTimeout = KeyboardTimeoutSeconds(line[13]);
  config.GameTimeLimit = Int16FromText(line[14]);
  config.MonthlyMaintenance = platform::UpperCase(line[15]) != "N";
  config.SysopUnlimited = IsYes(line[16]);

  for (int k = 0; k < kLevelRuleCount; ++k) config.LevelRules[k] = ParseLevelRule(line[17 + k]);
  for (int k = 0; k < kBlackoutCount; ++k) config.Blackouts[k] = line[27 + k];

  config.InterBbsActive = Int16FromText(line[32]);
  config.InstructionsAnswerRequired = IsYes(line[33]);
  config.ListLength = Int16FromText(line[34]);
  if (config.ListLength == 0) config.ListLength = 32766;
  config.HallOfFameLength = Int16FromText(line[35]);
  config.FileUnderAlias = IsYes(line[36]);
  config.MessageCentre = IsYes(line[37]);
  return config;
}

}  // namespace marlo::mainseq
