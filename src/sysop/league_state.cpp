#include "sysop/league_state.h"

#include <algorithm>
#include <charconv>

#include "platform/text_field.h"

namespace marlo::sysop {
namespace {

constexpr std::string_view kFirstLine = "MARLO LEAGUE 1";

// The next blank-separated word of `rest`, taken off it.
std::string_view Word(std::string_view& rest) {
  rest = platform::TrimLeft(rest);
  const std::size_t end = std::min(rest.find(' '), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

bool ToInt(std::string_view text, std::int32_t& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

std::string BbsKey(std::string_view bbsName) {
  return platform::UpperCase(
      platform::TrimRight(bbsName.substr(0, std::min<std::size_t>(bbsName.size(), 35))));
}

LeagueState ParseLeagueState(std::string_view text) {
  LeagueState state;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string_view rest = line;
    const std::string_view kind = Word(rest);
    std::int32_t number = 0;
    if (kind == "EXPORTED") {
      if (ToInt(Word(rest), number) && number >= 0) state.Exported = number;
    } else if (kind == "MONTH") {
      state.Month = std::string(Word(rest));
    } else if (kind == "NEWEST") {
      PacketMark mark;
      mark.Time = std::string(Word(rest));
      const std::string_view sequence = Word(rest);
      mark.Bbs = std::string(platform::Trim(rest));
      if (mark.Time.size() == 14 && ToInt(sequence, mark.Sequence) && !mark.Bbs.empty()) {
        state.Newest[BbsKey(mark.Bbs)] = mark;
      }
    } else if (kind == "SEEN") {
      const std::string_view sequence = Word(rest);
      const std::string_view bbs = platform::Trim(rest);
      if (ToInt(sequence, number) && !bbs.empty()) state.Seen.emplace(BbsKey(bbs), number);
    }
  }
  return state;
}

std::string FormatLeagueState(const LeagueState& state) {
  std::string text = std::string(kFirstLine) + "\r\n";
  text += "EXPORTED " + std::to_string(state.Exported) + "\r\n";
  if (!state.Month.empty()) text += "MONTH " + state.Month + "\r\n";
  for (const auto& [key, mark] : state.Newest) {
    text += "NEWEST " + mark.Time + " " + std::to_string(mark.Sequence) + " " + mark.Bbs + "\r\n";
  }
  for (const auto& [key, sequence] : state.Seen) {
    text += "SEEN " + std::to_string(sequence) + " " + key + "\r\n";
  }
  return text;
}

}  // namespace marlo::sysop
