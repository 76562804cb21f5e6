#include "platform/line_setting.h"

#include <climits>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/strict_integer.h"

namespace marlo::platform {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  if (S_ISCHR(a.st_mode) || S_ISCHR(b.st_mode))
    return S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode) && a.st_rdev == b.st_rdev;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether descriptor fd and descriptor other are the same file.
bool SameDescriptor(int fd, int other) {
  struct stat a {};
  struct stat b {};
  return fstat(fd, &a) == 0 && fstat(other, &b) == 0 && SameFile(a, b);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// "HOST:PORT" (an IPv6 host in brackets: "[::1]:5000").
std::optional<LineSetting> ParseConnect(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::optional<int> port = ParseInteger<int>(text.substr(colon + 1), 1, 65535);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host.empty() || !port) return std::nullopt;
  return LineSetting{LineKind::Connect, std::string{host}, -1, *port};
}

}  // namespace

std::optional<LineSetting> ParseLineSetting(std::string_view text) {
  if (text.size() == 5 && StartsWithIgnoringCase(text, "stdio"))
    return LineSetting{LineKind::Stdio, {}, -1, 0};
  if (StartsWithIgnoringCase(text, "tcp:")) return ParseConnect(text.substr(4));
  for (auto [prefix, kind] : {std::pair{std::string_view{"fd:"}, LineKind::Descriptor},
                              std::pair{std::string_view{"telnet:"}, LineKind::Telnet}}) {
    if (!StartsWithIgnoringCase(text, prefix)) continue;
    const std::optional<int> fd = ParseInteger<int>(text.substr(prefix.size()), 0, INT_MAX);
    if (!fd) return std::nullopt;
    return LineSetting{kind, {}, *fd, 0};
  }
  if (text.size() > 1 && text.front() == '/')
    return LineSetting{LineKind::Device, std::string{text}, -1, 0};
  return std::nullopt;
}

std::optional<LineSetting> SerialPortLine(int comPort) {
  if (comPort < 1) return std::nullopt;
  return LineSetting{LineKind::Device, "/dev/ttyS" + std::to_string(comPort - 1), -1, 0};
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

bool LineIsDescriptor(const LineSetting& line, int fd) {
  switch (line.Kind) {
    case LineKind::Stdio:
      return SameDescriptor(fd, STDIN_FILENO) || SameDescriptor(fd, STDOUT_FILENO);
    case LineKind::Descriptor:
    case LineKind::Telnet:
      return SameDescriptor(fd, line.Fd);
    case LineKind::Device: {
      struct stat named {};
      struct stat open {};
      return stat(line.Path.c_str(), &named) == 0 && fstat(fd, &open) == 0 && SameFile(named, open);
    }
    case LineKind::Connect:
      return false;
  }
  return false;
}

}  // namespace marlo::platform
