// One open line to the caller: a serial device or pseudo-terminal the door opened, a connection
// it made to a BBS that listens for its door, its standard input and output, or an inherited
// descriptor (plain or telnet). All descriptors are used non-blocking; every wait happens in
// poll(). Reads and writes never translate a byte, apart from the telnet framing on a telnet line.
//
// A hang-up of any kind (end of file, POLLHUP, EIO, EPIPE, ECONNRESET, any other read or write
// failure) marks the line hung up for good: a line that cannot carry bytes has lost its caller.
// An end of file is part of the byte stream: the bytes that came before it are still delivered,
// and the line counts as hung up once they have been taken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <termios.h>

#include "platform/line_setting.h"
#include "platform/line_telnet.h"
#include "platform/line_terminal.h"

namespace marlo::platform {

class Line {
 public:
  // Opens the line; raises on failure, with everything it changed put back. `telnet` (telnet lines
  // only) is the session's filter, kept by the caller so that negotiation and a sequence split
  // across reads survive closing and reopening the same socket.
  Line(const LineSetting& setting, const LineOptions& options, TelnetFilter* telnet);
  // Puts back the descriptor flags and terminal settings it changed; closes a device it opened.
  // Inherited descriptors stay open.
  ~Line();
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  int InputFd() const { return in_; }
  int OutputFd() const { return out_; }
  bool HasModemLines() const { return modemLines_; }
  // The carrier-detect modem line; always true on a line without modem lines.
  bool CarrierDetect() const;
  bool HungUp() const { return hungUp_ || (endOfInput_ && !HasInput()); }

  // Takes what has arrived, without waiting, into the receive buffer (telnet filtered and
  // answered), and notices a hang-up.
  void Receive();
  bool HasInput() const { return head_ < received_.size(); }
  // The next received byte, -1 when none.
  int TakeByte();
  // Takes everything that has arrived and drops it.
  void DiscardInput();

  // Adds bytes to send (telnet framed on a telnet line).
  void Queue(std::string_view bytes);
  // Adds bytes that are already framed: telnet commands.
  void QueueFramed(std::string_view bytes) { outbox_ += bytes; }
  // Writes as much as the line takes now; true when nothing is left to send.
  bool Flush();
  void DiscardOutput() { outbox_.clear(); }
  // Sleeps in poll() until the line can take more, `wakeFd` (when not -1) is readable, the line
  // hangs up, or timeoutMs pass.
  void WaitWritable(int wakeFd, int timeoutMs) const;

  // DTR up or down on a line with modem lines; nothing otherwise.
  void SetDtr(bool raise);

 private:
  struct SavedDescriptor {
    int Fd;
    int Flags;
    bool Terminal;
    termios Settings;
  };

  void Save(int fd);
  void Release() noexcept;
  void NoteHangUpFromPoll();

  int in_ = -1;
  int out_ = -1;
  int ownedFd_ = -1;
  bool modemLines_ = false;
  bool hungUp_ = false;
  bool endOfInput_ = false;
  TelnetFilter* telnet_ = nullptr;
  bool negotiated_ = false;  // LineSetting::Negotiated
  std::vector<SavedDescriptor> saved_;
  std::string received_;
  std::size_t head_ = 0;
  std::string outbox_;
};

}  // namespace marlo::platform
