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

// "HOST:PORT" (an IPv6 host in brackets: "[::1]:5000").
std::optional<LineSetting> ParseConnect(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::optional<int> port = ParseDescriptor(text.substr(colon + 1));
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host.empty() || !port || *port < 1 || *port > 65535) return std::nullopt;
  return LineSetting{LineKind::Connect, std::string{host}, -1, *port};
}

}  // namespace

std::optional<LineSetting> ParseLineSetting(const char* value, int comPort) {
  const std::string_view text = value == nullptr ? std::string_view{} : std::string_view{value};
  if (text.empty()) {
    if (comPort < 1) return std::nullopt;
    return LineSetting{LineKind::Device, "/dev/ttyS" + std::to_string(comPort - 1), -1, 0};
  }
  if (text.size() == 5 && StartsWithIgnoringCase(text, "stdio"))
    return LineSetting{LineKind::Stdio, {}, -1, 0};
  if (StartsWithIgnoringCase(text, "tcp:")) return ParseConnect(text.substr(4));
  for (auto [prefix, kind] : {std::pair{std::string_view{"fd:"}, LineKind::Descriptor},
                              std::pair{std::string_view{"telnet:"}, LineKind::Telnet}}) {
    if (!StartsWithIgnoringCase(text, prefix)) continue;
    const std::optional<int> fd = ParseDescriptor(text.substr(prefix.size()));
    if (!fd) return std::nullopt;
    return LineSetting{kind, {}, *fd, 0};
  }
  return LineSetting{LineKind::Device, std::string{text}, -1, 0};
}

std::string DescribeLineSetting(const LineSetting& setting) {
  switch (setting.Kind) {
    case LineKind::Device:
      return setting.Path;
    case LineKind::Stdio:
      return "stdio";
    case LineKind::Descriptor:
      return "fd:" + std::to_string(setting.Fd);
    case LineKind::Telnet:
      return "telnet:" + std::to_string(setting.Fd);
    case LineKind::Connect: {
      const bool ipv6 = setting.Path.find(':') != std::string::npos;
      return "tcp:" + (ipv6 ? "[" + setting.Path + "]" : setting.Path) + ":" +
             std::to_string(setting.Port);
    }
  }
  return {};
}

}  // namespace marlo::platform
