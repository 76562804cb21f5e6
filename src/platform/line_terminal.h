// Terminal settings of a line that is a terminal (a serial device or a pseudo-terminal): raw 8-bit
// while the door holds it, put back as they were when it lets go. Modem control lines (carrier
// detect, DTR) exist only on real serial ports; a pseudo-terminal has none.
#pragma once

#include <cstdint>
#include <optional>

#include <termios.h>

namespace marlo::platform {

struct LineOptions {
  int DataBits = 0;        // 0 keeps the line's setting, else 5..8
  int Parity = 0;          // 0 keeps the line's setting, else 'N', 'E' or 'O' (either case)
  std::int32_t Speed = 0;  // bits per second; 0 keeps the line's speed
  int Flow = 0;            // 1 XON/XOFF, 2 RTS/CTS, 3 both, 0 none
};

// The settings the door uses, derived from the line's current ones: no byte translated, echoed or
// taken as a signal; reads return what has arrived. With modem lines, CLOCAL is set so that a
// dropped carrier does not hang the descriptor up under the door: the carrier is read from the
// modem lines instead, and the door can still talk to the modem to hang up. HUPCL is cleared so
// that closing the line (the port refresh, the return to the BBS) never drops DTR; the door hangs
// up only through DTR on purpose. An unknown speed, data-bit count or parity raises error 5.
termios DoorTerminalSettings(const termios& current, const LineOptions& options, bool modemLines);

// The settings to put back when the door lets go: those it found, with HUPCL cleared as above.
termios RestoredTerminalSettings(const termios& found);

// The modem control line bits (TIOCM_*), or nothing when the descriptor has no modem lines.
std::optional<int> ReadModemLines(int fd);

}  // namespace marlo::platform
