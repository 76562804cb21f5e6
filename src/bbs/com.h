// The line to the caller. The operations keep the names the door has always used; behind them
// sit the Linux back-ends chosen by MARLO_LINE (serial device or pseudo-terminal through termios,
// stdio, an inherited descriptor, an inherited telnet socket). Apart from the telnet framing the
// line is raw 8-bit: no byte is translated, unless the caller's terminal speaks UTF-8
// (ComSetCharset).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/caller_charset.h"
#include "platform/line_setting.h"

namespace marlo::bbs {

// The caller's line as door start-up chose it (caller_line_choice.h): ComOpen opens this line
// whatever the port. Without a choice ComOpen takes the port's serial device. Everything that
// needs to know the caller's line (the local console, the error report) asks ComChosenLine.
void ComChooseLine(const std::optional<platform::LineSetting>& setting);
std::optional<platform::LineSetting> ComChosenLine();

// Opens the line for ComPort `port` (0 opens nothing unless a line was chosen). dataBits, parity
// and speed 0 keep the line's settings; flow 3 = XON/XOFF and RTS/CTS, 1 XON/XOFF, 2 RTS/CTS,
// 0 none. With fossil on, status receives 6484 when the line opened and 0 when it did not;
// otherwise status carries the IRQ and is left as it is. A line that cannot be opened without
// fossil is a failure (error trap). An open line is closed first, so the port refresh is ComClose +
// ComOpen or ComOpen alone; a telnet client is greeted only the first time its socket is opened.
void ComOpen(int port, std::int16_t& status, int dataBits, int parity, std::int32_t speed, int flow,
             bool fossil);
// Closes the line and restores what ComOpen changed. Inherited descriptors (stdio, fd:N,
// telnet:N) stay open; a serial device is closed without dropping DTR.
void ComClose();
// The line's state at program start: closed, no line chosen, no telnet client met, code page 437
// with nothing held in the codecs or the probe filter, no carrier event and no handler.
void ComReset();
bool ComIsOpen();
void ComPurgeInput();
// Non-zero when a byte is waiting.
int ComCharReady();
// The next byte, 0 when none is waiting or the carrier is gone.
int ComReadChar();
// Non-zero when the carrier is gone (modem line off, hang-up, SIGHUP/SIGTERM); 0 while present
// or when no line is open.
int ComCarrierLost();
// 1 raises DTR, 0 lowers it; a no-op on a line without modem lines.
void ComSetDtr(int raise);
// Sends every byte in order, waiting in poll() while the line is full; stops at a lost carrier.
// With the carrier event switched off only a hung-up line stops it, so the modem still receives
// the commands of a hang-up after its carrier-detect signal has dropped.
void ComSendString(std::string_view text);
// The line has modem control lines (a real serial port), so the modem commands of a hang-up
// make sense; otherwise hanging up means closing the line.
bool ComHasModemLines();

// The caller's character set (code page 437 until set). With UTF-8, ComSendString sends code
// page 437 as UTF-8 (utf8_output.h) and ComReadChar gives one code per character typed
// (utf8_input.h). Kept across closing and reopening the line.
void ComSetCharset(platform::CallerCharset charset);
platform::CallerCharset ComCharset();
// MARLO_CHARSET=auto: asks the caller's terminal where its cursor stands after one UTF-8
// character (cursor_probe.h), waits in poll() up to timeoutMs for the answer, erases what it sent
// and gives the character set the answer shows. Keys typed meanwhile are kept; the answer, also
// one that comes late, never reaches ComReadChar.
platform::CallerCharset ComProbeCharset(int timeoutMs);

// Descriptors a waiting reader polls: the line's input (-1 when none is open) and the wake-up
// descriptor that becomes readable when SIGHUP or SIGTERM arrives (-1 before ComOpen) and stays
// readable from then on. A waiter must ask ComCharReady before it sleeps (bytes already taken
// from the descriptor wait in the line's buffer, where poll() cannot see them), must act on a
// lost carrier when it wakes (a hung-up descriptor stays readable), and must wake at least once
// a second to ask ComCarrierLost, since a serial port's carrier-detect line does not wake poll().
int ComInputFd();
int ComWakeFd();

// The carrier event: when ComCharReady or ComSendString find the carrier gone while the event is
// enabled, the handler runs (once; the event is switched off before it is called).
using CarrierHandler = void (*)();
void ComSetCarrierHandler(CarrierHandler handler);
void ComEnableCarrierEvent(bool enabled);

}  // namespace marlo::bbs
