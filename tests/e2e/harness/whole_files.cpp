#include "e2e/harness/whole_files.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

namespace marlo::e2e {
namespace {

// The text without colour codes and the clear-screen sequence.
std::string Visible(const std::string& line) {
  static const std::regex kSequence("\x1B\\[[0-9;]*[A-Za-z]");
  return std::regex_replace(line, kSequence, "");
}

}  // namespace

std::optional<std::string> ReadFileIfThere(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string BulletinProblem(const std::optional<std::string>& file, bool interBbs) {
  if (!file) return "no file";
  const std::string& bytes = *file;
  if (bytes.empty()) return "an empty file";
  if (!bytes.ends_with("\r\n")) return "the last line has no end";
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(Visible(bytes.substr(at, end - at)));
    at = end + 2;
  }
  const std::string title = interBbs ? "I n t e r - B B S" : "TOP        PLAYERS";
  std::size_t heading = lines.size();
  for (std::size_t k = 0; k < lines.size() && k < 8; ++k) {
    if (lines[k].find(title) != std::string::npos) heading = k;
  }
  if (heading == lines.size()) return "no title";
  // The heading ends with the last line that is a single blank.
  std::size_t first = heading;
  for (std::size_t k = heading; k < lines.size() && k < heading + 8; ++k) {
    if (lines[k] == " ") first = k + 1;
  }
  static const std::regex kLocalEntry(" {9}\\S.* +[0-9]+ +[0-9]{2}-[0-9]{2}-[0-9]{2}");
  static const std::regex kInterBbsEntry(".{25} +[0-9]+ +[0-9]+ .*");
  for (std::size_t k = first; k < lines.size(); ++k) {
    if (lines[k].size() != lines[first].size() ||
        !std::regex_match(lines[k], interBbs ? kInterBbsEntry : kLocalEntry))
      return "entry line " + std::to_string(k + 1) + " is not whole: \"" + lines[k] + "\"";
  }
  return {};
}

}  // namespace marlo::e2e
