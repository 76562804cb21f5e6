#include "records/bulletin.h"

#include <string_view>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

constexpr std::string_view kColumnHeads = "Player's Name                     Score     Last  Play";

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

// Colour sequences, empty for the plain bulletin.
struct Colours {
  std::string_view Title, Rule, Heads, Underline, Entry;
};

std::string BulletinText(const LocalStandings& standings, const Colours& colour) {
  const std::string_view title = kStandingsTitle;
  std::string text;
  auto line = [&text](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    text.append(a).append(b).append(c).append(platform::kCrLf);
  };
  line(Spaces(16), colour.Title, title);
  line(Spaces(16), colour.Rule, std::string(title.size(), '='));
  line(Spaces(9), colour.Heads, kColumnHeads);
  line(Spaces(9), colour.Underline, std::string(54, '_'));
  line(" ");
  for (const StandingsEntry& entry : standings) {
    if (EndsList(entry)) break;
    line(Spaces(9), colour.Entry, StandingsLineText(entry));
  }
  return text;
}

}  // namespace

std::string PlainBulletinText(const LocalStandings& standings) {
  return BulletinText(standings, Colours{});
}

std::string AnsiBulletinText(const LocalStandings& standings) {
  // No reset at the end: the BBS shows the bulletin and sets its own colours after it.
  return std::string("\x1B[2J").append(platform::kCrLf) +
         BulletinText(standings, Colours{"\x1B[1;32;40m", "\x1B[1;37;40m", "\x1B[1;31;40m",
                                         "\x1B[1;37;40m", "\x1B[1;36;40m"});
}

}  // namespace marlo::records
