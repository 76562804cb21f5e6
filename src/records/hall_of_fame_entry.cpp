#include "records/hall_of_fame_entry.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::records {
namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kNameWidth = 30;
constexpr std::size_t kScoreWidth = 8;

// The month of a stored "MM", 0 when it is not one.
int StoredMonth(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return 0;
  }
  const int month = (text[0] - '0') * 10 + (text[1] - '0');
  return month >= 1 && month <= 12 ? month : 0;
}

std::string MonthYearText(std::string_view createdMonth, int year, int month) {
  const int stored = StoredMonth(createdMonth);
  // A month that cannot be read is taken as the one just ended.
  const bool yearBefore = stored != 0 ? stored > month : month == 1;
  const int yearOfMonth = ((yearBefore ? year - 1 : year) % 100 + 100) % 100;
  char twoDigits[3];
  std::snprintf(twoDigits, sizeof twoDigits, "%02d", yearOfMonth);
  return std::string(createdMonth) + "/" + twoDigits;
}

std::string ScoreText(double score) {
  char number[400];
  std::snprintf(number, sizeof number, "%.0f", score);
  std::string text(number);
  if (text.size() < kScoreWidth) text.insert(0, kScoreWidth - text.size(), ' ');
  return text;
}

std::string CentredLine(std::string_view text) {
  return std::string(CentringBlanks(text.size()), ' ').append(text);
}

}  // namespace

std::string HallOfFameEntry::Text() const { return MonthYear + "  " + Name + " " + Score; }

HallOfFameEntry MakeHallOfFameEntry(const PlayerRecord& winner, int year, int month) {
  // The name as a plain text: the hall of fame is shown to callers and copied into bulletins.
  std::string name(platform::TrimRight(platform::BlankControlCharacters(winner.Name)));
  if (name.size() < kNameWidth) name.append(kNameWidth - name.size(), '.');
  return {MonthYearText(winner.CreatedMonth, year, month), name, ScoreText(winner.Score)};
}

std::size_t CentringBlanks(std::size_t length) {
  if (length >= kLineWidth) return 0;
  return static_cast<std::size_t>(
      platform::RoundHalfEven(static_cast<double>(kLineWidth - length) / 2));
}

std::string PlainHallOfFameHeader(std::string_view bbsName) {
  std::string text = CentredLine(bbsName);
  text.append(platform::kCrLf).append(CentredLine(kHallOfFameTitle)).append(platform::kCrLf);
  return text.append(" ").append(platform::kCrLf);
}

std::string AnsiHallOfFameHeader(std::string_view bbsName) {
  std::string text = "\x1B[2J";
  text.append(platform::kCrLf)
      .append("\x1B[1;34m")
      .append(CentredLine(bbsName))
      .append(platform::kCrLf);
  text.append("\x1B[1;31m").append(CentredLine(kHallOfFameTitle)).append(platform::kCrLf);
  return text.append(" ").append(platform::kCrLf);
}

std::string PlainHallOfFameLine(const HallOfFameEntry& entry) {
  return CentredLine(entry.Text()).append(platform::kCrLf);
}

std::optional<HallOfFameEntry> ReadPlainHallOfFameLine(std::string_view line) {
  const std::string_view text = platform::Trim(line);
  constexpr std::size_t kNameAt = 7;
  constexpr std::size_t kScoreAt = kNameAt + kNameWidth + 1;
  if (text.size() < kScoreAt + kScoreWidth || text[2] != '/' || text.substr(5, 2) != "  " ||
      text[kScoreAt - 1] != ' ') {
    return std::nullopt;
  }
  const std::string_view monthYear = text.substr(0, 5);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (StoredMonth(monthYear.substr(0, 2)) == 0 || !isDigit(monthYear[3]) ||
      !isDigit(monthYear[4])) {
    return std::nullopt;
  }
  const std::string_view score = platform::TrimLeft(text.substr(kScoreAt));
  if (score.empty() || !std::all_of(score.begin(), score.end(), isDigit)) return std::nullopt;
  return HallOfFameEntry{std::string(monthYear), std::string(text.substr(kNameAt, kNameWidth)),
                         std::string(text.substr(kScoreAt))};
}

std::string AnsiHallOfFameLine(const HallOfFameEntry& entry) {
  const std::size_t length = entry.Text().size();
  const std::size_t indent = length >= kLineWidth ? 0 : (kLineWidth - length) / 2;
  std::string line(indent, ' ');
  line.append("\x1B[1;33m").append(entry.MonthYear).append("  ");
  line.append("\x1B[1;36m").append(entry.Name).append(" ");
  line.append("\x1B[1;37m").append(entry.Score);
  return line.append(platform::kCrLf);
}

}  // namespace marlo::records
