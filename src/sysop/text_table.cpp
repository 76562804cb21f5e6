#include "sysop/text_table.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/text_field.h"

namespace marlo::sysop {
namespace {

std::size_t Limit(const std::vector<std::size_t>& widths, std::size_t column) {
  return column < widths.size() && widths[column] > 0 ? widths[column] : std::string::npos;
}

}  // namespace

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

std::vector<std::string> WrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  width = std::max<std::size_t>(width, 1);
  while (text.size() > width) {
    std::size_t cut = text.substr(0, width + 1).rfind(' ');
    const bool atBlank = cut != std::string_view::npos && cut > 0;
    if (!atBlank) cut = width;
    lines.emplace_back(platform::TrimRight(text.substr(0, cut)));
    text.remove_prefix(atBlank ? cut + 1 : cut);
  }
  lines.emplace_back(text);
  return lines;
}

std::string FormatTable(const TextTable& table) {
  const std::size_t columns = table.Header.size();
  // Each row as the lines of each of its cells.
  auto cellLines = [&](const std::vector<std::string>& row) {
    std::vector<std::vector<std::string>> cells(columns);
    for (std::size_t c = 0; c < columns; ++c) {
      const std::string cell = c < row.size() ? row[c] : "";
      const std::size_t limit = Limit(table.MaxWidths, c);
      cells[c] =
          limit == std::string::npos ? std::vector<std::string>{cell} : WrapText(cell, limit);
    }
    return cells;
  };
  std::vector<std::vector<std::vector<std::string>>> rows;
  rows.push_back(cellLines(table.Header));
  for (const auto& row : table.Rows) rows.push_back(cellLines(row));

  std::vector<std::size_t> widths(columns, 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < columns; ++c) {
      for (const std::string& line : row[c]) widths[c] = std::max(widths[c], line.size());
    }
  }

  std::string out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::size_t height = 0;
    for (const auto& cell : rows[r]) height = std::max(height, cell.size());
    for (std::size_t k = 0; k < height; ++k) {
      std::string line;
      for (std::size_t c = 0; c < columns; ++c) {
        const std::string text = k < rows[r][c].size() ? rows[r][c][k] : "";
        const std::string pad(widths[c] - std::min(widths[c], text.size()), ' ');
        const bool right = c < table.RightAligned.size() && table.RightAligned[c];
        if (c > 0) line += "  ";
        line += right ? pad + text : text + pad;
      }
      out += TerminalText(platform::TrimRight(line)) + '\n';
    }
    const std::size_t note = r - 1;  // row 0 is the header
    if (r > 0 && note < table.Notes.size() && !table.Notes[note].empty()) {
      const std::size_t indent = columns > 1 ? widths[0] + 2 : 0;
      const std::size_t room = table.NoteWidth > indent ? table.NoteWidth - indent : 1;
      for (const std::string& part : WrapText(table.Notes[note], room)) {
        out += std::string(indent, ' ') + TerminalText(part) + '\n';
      }
    }
  }
  return out;
}

}  // namespace marlo::sysop
