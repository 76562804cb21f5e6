#include "messages/store/note_lines.h"

namespace marlo::messages {

std::array<std::string, kNoteLines> SplitNoteLines(std::string_view body) {
  std::array<std::string, kNoteLines> lines;
  std::size_t current = 0;
  std::string word;
  bool afterBlank = false;
  const auto place = [&] {
    if (current < kNoteLines && word.size() + lines[current].size() >= kNoteLineWidth) ++current;
    if (current < kNoteLines) lines[current] += word;
    word.clear();
  };
  for (const char ch : body) {
    if (ch != ' ') {
      word += ch;
      afterBlank = false;
    } else if (!afterBlank) {
      word += ' ';
      place();
      afterBlank = true;
    }
  }
  if (!afterBlank) {  // the body ends as if a blank followed it
    word += ' ';
    place();
  }
  for (std::string& line : lines) {
    if (line.size() > kNoteLineWidth) line.resize(kNoteLineWidth);
  }
  return lines;
}

}  // namespace marlo::messages
