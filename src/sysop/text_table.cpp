#include "sysop/text_table.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/text_field.h"

namespace marlo::sysop {

std::string TerminalText(std::string_view cp437) {
  std::string out;
  for (const char ch : platform::BlankControlCharacters(cp437)) {
    const auto code = static_cast<unsigned char>(ch);
    if (code < 0x80) {
      out.push_back(ch);
    } else {
      platform::AppendUtf8(out, platform::Cp437ToUnicode(code));
    }
  }
  return out;
}

std::string FormatTable(const TextTable& table) {
  std::vector<std::size_t> widths(table.Header.size(), 0);
  auto measure = [&widths](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
      widths[c] = std::max(widths[c], row[c].size());
    }
  };
  measure(table.Header);
  for (const auto& row : table.Rows) measure(row);

  std::string out;
  auto emit = [&](const std::vector<std::string>& row) {
    std::string line;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const std::string cell = c < row.size() ? row[c] : "";
      const std::string pad(widths[c] - std::min(widths[c], cell.size()), ' ');
      const bool right = c < table.RightAligned.size() && table.RightAligned[c];
      if (c > 0) line += "  ";
      line += right ? pad + cell : cell + pad;
    }
    out += TerminalText(platform::TrimRight(line));
    out += '\n';
  };
  emit(table.Header);
  for (const auto& row : table.Rows) emit(row);
  return out;
}

}  // namespace marlo::sysop
