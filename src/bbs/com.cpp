#include "bbs/com.h"

#include <cstdlib>
#include <memory>

#include <sys/stat.h>

#include "platform/error.h"
#include "platform/line.h"
#include "platform/signals.h"

namespace marlo::bbs {
namespace {

using platform::Line;

constexpr std::int16_t kFossilPresent = 0x1954;  // 6484, the driver's answer to its init call
// A send waiting for room wakes at least this often to look at the modem lines, which poll()
// does not watch.
constexpr int kSendCarrierCheckMs = 1000;

struct ComState {
  std::unique_ptr<Line> Open;
  CarrierHandler Handler = nullptr;
  bool EventEnabled = false;
  // The telnet session outlives closing and reopening its socket (the port refresh): the client
  // is still the same one, already negotiated with. A socket is known by its inode.
  ino_t TelnetSocket = 0;
  platform::TelnetFilter Telnet;
};

ComState& State() {
  static ComState state;
  return state;
}

bool CarrierGone(const Line& line) {
  return platform::HangupSignalled() || line.HungUp() || !line.CarrierDetect();
}

// Whether sending must stop. While the carrier event is switched off the door is talking to the
// modem itself (the hang-up's "ATH1" after DTR was dropped), so only a line that cannot carry
// bytes stops it, not a carrier-detect signal the modem has already lowered.
bool SendingStops(const Line& line) {
  if (State().EventEnabled) return CarrierGone(line);
  return platform::HangupSignalled() || line.HungUp();
}

// Runs the carrier event once; the handler may throw (it normally ends the visit).
void RaiseCarrierEvent() {
  ComState& s = State();
  if (!s.EventEnabled || s.Handler == nullptr) return;
  s.EventEnabled = false;
  s.Handler();
}

std::unique_ptr<Line> OpenLine(int port, const platform::LineOptions& options) {
  const char* value = std::getenv("MARLO_LINE");
  const std::optional<platform::LineSetting> setting = platform::ParseLineSetting(value, port);
  if (!setting) {
    if (value != nullptr && *value != '\0')
      platform::RaiseError(platform::kBadFileName, std::string("MARLO_LINE=") + value);
    platform::RaiseError(platform::kDeviceUnavailable, "no serial device for port " +
                                                            std::to_string(port));
  }
  ComState& s = State();
  auto line = std::make_unique<Line>(*setting, options, &s.Telnet);
  struct stat socket {};
  if (setting->Kind == platform::LineKind::Telnet && fstat(setting->Fd, &socket) == 0 &&
      socket.st_ino != s.TelnetSocket) {
    s.Telnet = platform::TelnetFilter{};  // a new client: nothing read from it yet
    s.TelnetSocket = socket.st_ino;
    line->QueueFramed(s.Telnet.Greeting());
    line->Flush();
  }
  return line;
}

}  // namespace

void ComOpen(int port, std::int16_t& status, int dataBits, int parity, std::int32_t speed,
             int flow, bool fossil) {
  ComClose();
  if (port == 0) {
    if (fossil) status = 0;
    return;
  }
  try {
    platform::InstallHangupSignals();
    State().Open = OpenLine(port, platform::LineOptions{dataBits, parity, speed, flow});
  } catch (const platform::DoorError&) {
    if (!fossil) throw;
    status = 0;  // the door reports the missing driver and carries on without a line
    return;
  }
  if (fossil) status = kFossilPresent;
}

void ComClose() { State().Open.reset(); }

bool ComIsOpen() { return State().Open != nullptr; }

void ComPurgeInput() {
  if (Line* line = State().Open.get()) line->DiscardInput();
}

int ComCharReady() {
  Line* line = State().Open.get();
  if (line == nullptr) return 0;
  line->Receive();
  if (CarrierGone(*line)) {
    RaiseCarrierEvent();
    return 0;
  }
  return line->HasInput() ? 1 : 0;
}

int ComReadChar() {
  Line* line = State().Open.get();
  if (line == nullptr) return 0;
  if (!line->HasInput()) line->Receive();
  if (CarrierGone(*line)) return 0;
  const int byte = line->TakeByte();
  return byte < 0 ? 0 : byte;
}

int ComCarrierLost() {
  Line* line = State().Open.get();
  if (line == nullptr) return 0;
  line->Receive();
  return CarrierGone(*line) ? 1 : 0;
}

void ComSetDtr(int raise) {
  if (Line* line = State().Open.get()) line->SetDtr(raise != 0);
}

void ComSendString(std::string_view text) {
  Line* line = State().Open.get();
  if (line == nullptr || text.empty()) return;
  if (!SendingStops(*line)) {
    line->Queue(text);
    while (!line->Flush() && !SendingStops(*line))
      line->WaitWritable(platform::HangupWakeFd(), kSendCarrierCheckMs);
  }
  if (SendingStops(*line)) {
    line->DiscardOutput();
    RaiseCarrierEvent();
  }
}

bool ComHasModemLines() {
  const Line* line = State().Open.get();
  return line != nullptr && line->HasModemLines();
}

int ComInputFd() {
  const Line* line = State().Open.get();
  return line == nullptr ? -1 : line->InputFd();
}

int ComWakeFd() { return platform::HangupWakeFd(); }

void ComSetCarrierHandler(CarrierHandler handler) { State().Handler = handler; }

void ComEnableCarrierEvent(bool enabled) { State().EventEnabled = enabled; }

}  // namespace marlo::bbs
