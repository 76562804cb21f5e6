#include "records/interbbs_bulletin.h"

#include <string_view>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

constexpr std::string_view kTitleTail = "    I n t e r - B B S    S T A N D I N G S";
constexpr std::string_view kColumnHeads =
    "Player Name..............   Score  Plays BBS Name.......................... LOC";

// The blanks that centre `text` on an 80-column line.
std::string CentringOf(std::string_view text) {
  const std::size_t half = (text.size() + 1) / 2;
  return std::string(half < 41 ? 41 - half : 0, ' ');
}

std::string PriorWinnerText(const InterBbsStandings& standings) {
  return "Prior Winner: " +
         platform::BlankControlCharacters(platform::TrimRight(standings.PriorWinnerName)) + ", " +
         platform::BlankControlCharacters(platform::TrimRight(standings.PriorWinnerBbs)) + " " +
         PriorScoreText(standings.PriorWinnerScore);
}

std::string EntryLine(const InterBbsStanding& entry) {
  return platform::BlankControlCharacters(entry.Name) + WholeScoreColumn(entry.Score, 8) + "  " +
         platform::BlankControlCharacters(entry.Plays) + " " +
         platform::BlankControlCharacters(entry.Bbs.substr(0, 34)) + " " +
         platform::BlankControlCharacters(entry.Location);
}

}  // namespace

std::string PlainInterBbsBulletinText(const InterBbsStandings& standings) {
  std::string text;
  auto line = [&text](std::string_view a, std::string_view b = {}) {
    text.append(a).append(b).append(platform::kCrLf);
  };
  const std::string title = std::string(kGameTitle).append(kTitleTail);
  const std::string prior = PriorWinnerText(standings);
  line(CentringOf(title), title);
  line(" ");
  line(CentringOf(prior), prior);
  line(" ");
  line(kColumnHeads);
  line(" ");
  for (const InterBbsStanding& entry : standings.Entries) {
    if (entry.Score > 0.0) line(EntryLine(entry));
  }
  return text;
}

std::string AnsiInterBbsBulletinText(const InterBbsStandings& standings) {
  std::string text;
  auto line = [&text](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    text.append(a).append(b).append(c).append(platform::kCrLf);
  };
  const std::string title = " " + std::string(kGameTitle).append(kTitleTail) + " ";
  const std::string prior = PriorWinnerText(standings);
  line("\x1B[2J");
  line(CentringOf(title), "\x1B[1;37;41m", title);
  line("\x1B[1;37;40m", " ");
  line(CentringOf(prior), "\x1B[1;33;40m", prior);
  line("\x1B[1;37;40m", " ");
  line("\x1B[1;37;41m", kColumnHeads);
  line("\x1B[1;37;40m", " ");
  for (const InterBbsStanding& entry : standings.Entries) {
    // No reset at the end: the BBS shows the bulletin and sets its own colours after it.
    if (entry.Score > 0.0) line("\x1B[1;36;40m", EntryLine(entry));
  }
  return text;
}

}  // namespace marlo::records
