// Which line carries the caller, from the MARLO_LINE environment variable:
//   unset or empty   the serial device /dev/ttyS<n-1> for ComPort n
//   stdio            the door's standard input and output
//   fd:N             an inherited descriptor N, bytes as they are
//   telnet:N         an inherited socket N on which a telnet client speaks
//   tcp:HOST:PORT    a connection the door makes to a BBS that listens for its door (ENiGMA's
//                    socket mode), bytes as they are; an IPv6 address is written in brackets
//   anything else    the path of a serial device or pseudo-terminal
// The keywords are matched ignoring case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlo::platform {

enum class LineKind { Device, Stdio, Descriptor, Telnet, Connect };

struct LineSetting {
  LineKind Kind = LineKind::Device;
  std::string Path;  // Device; the host for Connect
  int Fd = -1;       // Descriptor, Telnet
  int Port = 0;      // Connect
  friend bool operator==(const LineSetting&, const LineSetting&) = default;
};

// value: MARLO_LINE (nullptr when unset). Empty when the value is malformed ("fd:x", "telnet:",
// "tcp:host", a port outside 1 to 65535) or names no device (unset with a port below 1).
std::optional<LineSetting> ParseLineSetting(const char* value, int comPort);

// The setting as the sysop would write it, for error reports.
std::string DescribeLineSetting(const LineSetting& setting);

}  // namespace marlo::platform
