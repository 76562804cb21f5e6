// Plain tables for the sysop's terminal: a header row and columns as wide as their widest cell,
// two blanks apart. A column may have a greatest width: a longer cell goes on over the lines
// below, broken at a blank where there is one. A row may carry a note, written under it from the
// second column on. Cells are code-page-437 texts from the door's files; the table comes out in
// UTF-8 with every control character blanked, so no stored byte can drive the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlo::sysop {

struct TextTable {
  std::vector<std::string> Header{};
  std::vector<bool> RightAligned{};  // per column; missing means left
  std::vector<std::vector<std::string>> Rows{};
  std::vector<std::size_t> MaxWidths{};  // per column; missing or 0 means no limit
  std::vector<std::string> Notes{};      // per row; missing or empty means none
  std::size_t NoteWidth = 100;           // the widest line a note takes, its indent included
};

std::string FormatTable(const TextTable& table);

// A code-page-437 text for the terminal: control characters blanked, then UTF-8.
std::string TerminalText(std::string_view cp437);

// The text in lines of at most `width` characters, broken at the last blank that fits (the blank
// dropped) or, in a word longer than a line, at the width.
std::vector<std::string> WrapText(std::string_view text, std::size_t width);

}  // namespace marlo::sysop
