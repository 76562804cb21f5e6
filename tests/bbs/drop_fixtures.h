// Shared helpers of the drop-file tests: fixture files, line edits and line comparison. The line
// handling here is deliberately naive (CR LF only) so it does not lean on the code under test.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace marlo::bbs::droptest {

// The moment the tests' door "starts": 14 March 2026, 18:40:15.
inline constexpr platform::ClockTime kNow{2026, 3, 14, 18, 40, 15, 0};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(MARLO_TEST_DATA) / "dropfiles" / name;
}

inline std::string Fixture(const std::string& name) { return ReadWholeFile(FixturePath(name)); }

// Lines of a CR LF file (the last CR LF ends the last line).
inline std::vector<std::string> CrLfLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t end = content.find("\r\n", pos);
    if (end == std::string::npos) end = content.size();
    lines.push_back(content.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The content with some lines (numbered from 1) replaced.
inline std::string WithLines(const std::string& content,
                             std::initializer_list<std::pair<int, std::string>> changes) {
  std::vector<std::string> lines = CrLfLines(content);
  for (const auto& [number, text] : changes) lines.at(static_cast<std::size_t>(number - 1)) = text;
  return JoinCrLf(lines);
}

// The first `count` lines only.
inline std::string FirstLines(const std::string& content, std::size_t count) {
  std::vector<std::string> lines = CrLfLines(content);
  lines.resize(std::min(count, lines.size()));
  return JoinCrLf(lines);
}

// Line number -> new text for every line that differs (a line missing on one side counts as
// "<none>").
inline std::map<int, std::string> ChangedLines(const std::string& before,
                                               const std::string& after) {
  const std::vector<std::string> a = CrLfLines(before);
  const std::vector<std::string> b = CrLfLines(after);
  std::map<int, std::string> changed;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "<none>";
    const std::string right = i < b.size() ? b[i] : "<none>";
    if (left != right) changed[static_cast<int>(i + 1)] = right;
  }
  return changed;
}

}  // namespace marlo::bbs::droptest
