#include "platform/cursor_probe.h"

namespace marlo::platform {
namespace {

// Digits of one number in the answer; more cannot be a screen position.
constexpr std::size_t kMaxDigits = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int NumberOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

enum class Match { Partial, Complete, None };

// Whether `held` is ESC [ digits ; digits R, or the start of it.
Match MatchAnswer(std::string_view held) {
  if (held.empty() || held[0] != '\x1B') return Match::None;
  if (held.size() >= 2 && held[1] != '[') return Match::None;
  std::size_t i = 2;
  for (int part = 0; part < 2; ++part) {
    const std::size_t start = i;
    while (i < held.size() && IsDigit(held[i])) ++i;
    if (i - start > kMaxDigits) return Match::None;
    if (i == held.size()) return Match::Partial;
    if (i == start) return Match::None;
    const char end = part == 0 ? ';' : 'R';
    if (held[i] != end) return Match::None;
    ++i;
  }
  return i == held.size() ? Match::Complete : Match::None;
}

void Step(CursorAnswerFilter& f, char c, std::string& keys) {
  if (!f.Armed) {
    keys += c;
    return;
  }
  if (f.Held.empty() && c != '\x1B') {
    keys += c;
    return;
  }
  f.Held += c;
  switch (MatchAnswer(f.Held)) {
    case Match::Partial:
      return;
    case Match::Complete: {
      const std::size_t semicolon = f.Held.find(';');
      const std::string_view held = f.Held;
      f.Answer = CursorPosition{NumberOf(held.substr(2, semicolon - 2)),
                                NumberOf(held.substr(semicolon + 1, held.size() - semicolon - 2))};
      f.Armed = false;
      f.Held.clear();
      return;
    }
    case Match::None: {
      // Not the answer: pass it on, but the last byte may begin the answer itself.
      const char last = f.Held.back();
      f.Held.pop_back();
      keys += f.Held;
      f.Held.clear();
      if (last == '\x1B') {
        f.Held = last;
      } else {
        keys += last;
      }
      return;
    }
  }
}

}  // namespace

void FilterCursorAnswer(CursorAnswerFilter& filter, std::string_view bytes, std::string& keys) {
  for (const char c : bytes) Step(filter, c, keys);
}

CallerCharset CharsetFromProbe(const std::optional<CursorPosition>& answer) {
  return answer && answer->Col == 2 ? CallerCharset::Utf8 : CallerCharset::Cp437;
}

}  // namespace marlo::platform
