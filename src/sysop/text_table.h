// Plain tables for the sysop's terminal: a header row and columns as wide as their widest cell,
// two blanks apart. Cells are code-page-437 texts from the door's files; the table comes out in
// UTF-8 with every control character blanked, so no stored byte can drive the terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marlo::sysop {

struct TextTable {
  std::vector<std::string> Header;
  std::vector<bool> RightAligned;  // per column; missing means left
  std::vector<std::vector<std::string>> Rows;
};

std::string FormatTable(const TextTable& table);

// A code-page-437 text for the terminal: control characters blanked, then UTF-8.
std::string TerminalText(std::string_view cp437);

}  // namespace marlo::sysop
