#include "platform/line_setting.h"

#include <charconv>
#include <climits>

namespace marlo::platform {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// A descriptor number: decimal digits only, no sign, no blanks, within int.
std::optional<int> ParseDescriptor(std::string_view digits) {
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  long long value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<LineSetting> ParseLineSetting(const char* value, int comPort) {
  const std::string_view text = value == nullptr ? std::string_view{} : std::string_view{value};
  if (text.empty()) {
    if (comPort < 1) return std::nullopt;
    return LineSetting{LineKind::Device, "/dev/ttyS" + std::to_string(comPort - 1), -1};
  }
  if (text.size() == 5 && StartsWithIgnoringCase(text, "stdio"))
    return LineSetting{LineKind::Stdio, {}, -1};
  for (auto [prefix, kind] : {std::pair{std::string_view{"fd:"}, LineKind::Descriptor},
                              std::pair{std::string_view{"telnet:"}, LineKind::Telnet}}) {
    if (!StartsWithIgnoringCase(text, prefix)) continue;
    const std::optional<int> fd = ParseDescriptor(text.substr(prefix.size()));
    if (!fd) return std::nullopt;
    return LineSetting{kind, {}, *fd};
  }
  return LineSetting{LineKind::Device, std::string{text}, -1};
}

std::string DescribeLineSetting(const LineSetting& setting) {
  switch (setting.Kind) {
    case LineKind::Device: return setting.Path;
    case LineKind::Stdio: return "stdio";
    case LineKind::Descriptor: return "fd:" + std::to_string(setting.Fd);
    case LineKind::Telnet: return "telnet:" + std::to_string(setting.Fd);
  }
  return {};
}

}  // namespace marlo::platform
