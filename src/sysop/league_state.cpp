#include "sysop/league_state.h"

#include <algorithm>

#include "platform/strict_integer.h"
#include "platform/text_field.h"
#include "sysop/league_calendar.h"

namespace marlo::sysop {
namespace {

constexpr std::string_view kFirstLine = "MARLO LEAGUE 2";

// The next blank-separated word of `rest`, taken off it.
std::string_view Word(std::string_view& rest) {
  rest = platform::TrimLeft(rest);
  const std::size_t end = std::min(rest.find(' '), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

std::optional<std::int32_t> Number(std::string_view text) {
  return platform::ParseInteger<std::int32_t>(text, 0);
}

// "<time> <sequence>" of a packet; nullopt when either is not one.
std::optional<PacketMark> Mark(std::string_view& rest) {
  PacketMark mark{std::string(Word(rest)), 0, ""};
  const std::optional<std::int32_t> sequence = Number(Word(rest));
  if (!sequence || !PacketTimeDay(mark.Time)) return std::nullopt;
  mark.Sequence = *sequence;
  return mark;
}

std::string MarkText(const PacketMark& mark) {
  return mark.Time + " " + std::to_string(mark.Sequence);
}

}  // namespace

LeagueState ParseLeagueState(std::string_view text) {
  LeagueState state;
  while (!text.empty()) {
    std::string_view rest = platform::TakeLine(text);
    const std::string_view kind = Word(rest);
    if (kind == "EXPORTED") {
      std::string_view again = rest;
      if (const std::optional<PacketMark> mark = Mark(rest)) {
        state.Exported = *mark;
      } else if (const std::optional<std::int32_t> first = Number(Word(again))) {
        state.Exported = {"", *first, ""};  // the first version kept the number alone
      }
    } else if (kind == "MONTH") {
      state.Month = std::string(Word(rest));
    } else if (kind == "NEWEST") {
      std::optional<PacketMark> mark = Mark(rest);
      const std::string_view bbs = platform::Trim(rest);
      if (mark && !bbs.empty()) {
        mark->Bbs = std::string(bbs);
        state.Newest[BbsKey(bbs)] = *mark;
      }
    } else if (kind == "SEEN") {
      const std::string_view id = Word(rest);
      const std::optional<std::int32_t> day = Number(Word(rest));
      const std::optional<PacketMark> after = Mark(rest);
      const std::string_view bbs = platform::Trim(rest);
      if (IsNoteId(id) && day && after && !bbs.empty()) {
        state.Seen[{BbsKey(bbs), std::string(id)}] = {*day, *after, std::string(bbs)};
      }
    }
  }
  return state;
}

std::string FormatLeagueState(const LeagueState& state) {
  std::string text = std::string(kFirstLine) + "\r\n";
  if (!state.Exported.Time.empty()) text += "EXPORTED " + MarkText(state.Exported) + "\r\n";
  if (!state.Month.empty()) text += "MONTH " + state.Month + "\r\n";
  for (const auto& [key, mark] : state.Newest) {
    text += "NEWEST " + MarkText(mark) + " " + mark.Bbs + "\r\n";
  }
  for (const auto& [key, seen] : state.Seen) {
    text += "SEEN " + key.second + " " + std::to_string(seen.SentDay) + " " +
            MarkText(seen.After) + " " + seen.FromBbs + "\r\n";
  }
  return text;
}

}  // namespace marlo::sysop
