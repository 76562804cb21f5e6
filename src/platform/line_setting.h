// Which line carries the caller. The sysop names it in MARLO_LINE, in one of these forms (the
// keywords in any case):
//   stdio            the door's standard input and output
//   fd:N             an inherited descriptor N, bytes as they are
//   telnet:N         an inherited socket N on which a telnet client speaks
//   tcp:HOST:PORT    a connection the door makes to a BBS that listens for its door (ENiGMA's
//                    socket mode), bytes as they are; an IPv6 address is written in brackets
//   /a/path          a serial device or pseudo-terminal (a path from the root)
// Anything else names no line and is refused: a setting the door cannot read must never turn
// into a visit at the console. Without MARLO_LINE the drop file names the line
// (caller_line_choice.h).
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
  // Telnet: the BBS has negotiated with the caller already and handed the socket on (DOOR32.SYS
  // comm type 2), either the caller's own telnet connection or a relay that escapes 0xFF itself
  // (Synchronet's socket I/O). The door then makes no offers of its own (it still answers what
  // the peer asks) and sends no 0xFF byte at all, so both kinds of socket show the same.
  bool Negotiated = false;
  friend bool operator==(const LineSetting&, const LineSetting&) = default;
};

// The forms a MARLO_LINE value may take, for the message that refuses one.
inline constexpr std::string_view kLineSettingForms =
    "stdio, fd:N, telnet:N, tcp:HOST:PORT or the path of a device";

// A MARLO_LINE value; empty when it names no line ("fd:x", "fd:-1", "telnet:", "tcp:host", a port
// outside 1 to 65535, a word that is no path).
std::optional<LineSetting> ParseLineSetting(std::string_view value);

// The serial device of COM port n (1 and up): /dev/ttyS<n-1>. Empty for a port below 1.
std::optional<LineSetting> SerialPortLine(int comPort);

// The setting as the sysop would write it, for error reports.
std::string DescribeLineSetting(const LineSetting& setting);

// Whether the open descriptor fd is the line itself: the door's standard input or output for
// stdio, the descriptor or the device the setting names (a terminal by its device number, so
// two names of one terminal are the same line). A connection the door makes is no descriptor of
// its own yet and is never fd.
bool LineIsDescriptor(const LineSetting& line, int fd);

}  // namespace marlo::platform
