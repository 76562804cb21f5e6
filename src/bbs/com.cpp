#include "bbs/com.h"

#include <chrono>
#include <memory>

#include <poll.h>
#include <sys/stat.h>

#include "platform/cursor_probe.h"
#include "platform/error.h"
#include "platform/line.h"
#include "platform/signals.h"
#include "platform/utf8_input.h"
#include "platform/utf8_output.h"

namespace marlo::bbs {
namespace {

using platform::Line;

constexpr std::int16_t kFossilPresent = 0x1954;  // 6484, the driver's answer to its init call
// A send waiting for room wakes at least this often to look at the modem lines, which poll()
// does not watch.
constexpr int kSendCarrierCheckMs = 1000;
// ComPurgeInput drains at most this many buffers full, so a flood cannot keep it busy.
constexpr int kPurgeRounds = 16;

struct ComState {
  std::unique_ptr<Line> Open;
  CarrierHandler Handler = nullptr;
  bool EventEnabled = false;
  // The telnet session outlives closing and reopening its socket (the port refresh): the client
  // is still the same one, already negotiated with. A socket is known by its inode.
  ino_t TelnetSocket = 0;
  platform::TelnetFilter Telnet;
  std::optional<platform::LineSetting> Chosen;
  // The caller's terminal and what stands between it and the door: the UTF-8 codecs, and the
  // filter that takes the cursor probe's answer out of the keys.
  platform::CallerCharset Charset = platform::CallerCharset::Cp437;
  platform::Utf8Encoder Encoder;
  platform::Utf8Decoder Decoder;
  platform::CursorAnswerFilter ProbeAnswer;
  // Characters read through them, waiting for ComReadChar.
  std::string Ready;
};

ComState& State() {
  static ComState state;
  return state;
}

// A line that reads as hung up has still delivered every character before the hang-up.
bool CarrierGone(const Line& line) {
  const bool hungUp = line.HungUp() && State().Ready.empty();
  return platform::HangupSignalled() || hungUp || !line.CarrierDetect();
}

// Moves received bytes through the probe filter and the UTF-8 decoder into Ready: until a
// character is ready, or (all) everything received.
void Decode(Line& line, bool all) {
  ComState& s = State();
  std::string passed;
  while (line.HasInput() && (all || s.Ready.empty())) {
    const char byte = static_cast<char>(line.TakeByte());
    passed.clear();
    platform::FilterCursorAnswer(s.ProbeAnswer, std::string_view(&byte, 1), passed);
    if (s.Charset == platform::CallerCharset::Utf8) {
      platform::DecodeUtf8FromCaller(s.Decoder, passed, s.Ready);
    } else {
      s.Ready += passed;
    }
  }
}

// Whether sending must stop. While the carrier event is switched off the door is talking to the
// modem itself (the hang-up's "ATH1" after DTR was dropped), so only a line that cannot carry
// bytes stops it, not a carrier-detect signal the modem has already lowered.
bool SendingStops(const Line& line) {
  if (State().EventEnabled) return CarrierGone(line);
  return platform::HangupSignalled() || line.HungUp();
}

// A telnet client met for the first time is greeted once its line is open, unless the BBS has
// negotiated with it already.
void GreetNewClient(const platform::LineSetting& setting, Line& line) {
  ComState& s = State();
  struct stat socket {};
  if (setting.Kind == platform::LineKind::Telnet && fstat(setting.Fd, &socket) == 0 &&
      socket.st_ino != s.TelnetSocket) {
    s.Telnet = platform::TelnetFilter{};  // a new client: nothing read from it yet
    s.TelnetSocket = socket.st_ino;
    if (setting.Negotiated) return;
    line.QueueFramed(s.Telnet.Greeting());
    line.Flush();
  }
}

// Runs the carrier event once; the handler may throw (it normally ends the visit).
void RaiseCarrierEvent() {
  ComState& s = State();
  if (!s.EventEnabled || s.Handler == nullptr) return;
  s.EventEnabled = false;
  s.Handler();
}

// The line to open: the one door start-up chose, else the port's serial device.
platform::LineSetting LineToOpen(int port) {
  if (State().Chosen) return *State().Chosen;
  const std::optional<platform::LineSetting> device = platform::SerialPortLine(port);
  if (!device)
    platform::RaiseError(platform::kDeviceUnavailable,
                         "no serial device for port " + std::to_string(port));
  return *device;
}

std::unique_ptr<Line> OpenLine(int port, const platform::LineOptions& options) {
  const platform::LineSetting setting = LineToOpen(port);
  auto line = std::make_unique<Line>(setting, options, &State().Telnet);
  GreetNewClient(setting, *line);
  return line;
}

}  // namespace

void ComOpen(int port, std::int16_t& status, int dataBits, int parity, std::int32_t speed, int flow,
             bool fossil) {
  ComClose();
  if (port == 0 && !State().Chosen) {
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

void ComReset() {
  ComClose();
  State() = ComState{};
}

bool ComIsOpen() { return State().Open != nullptr; }

void ComPurgeInput() {
  ComState& s = State();
  Line* line = s.Open.get();
  if (line == nullptr) return;
  // Through the probe filter, so that half of a late answer left behind cannot read as keys.
  for (int round = 0; round < kPurgeRounds; ++round) {
    line->Receive();
    if (!line->HasInput()) break;
    Decode(*line, true);
    s.Ready.clear();
  }
  s.Ready.clear();
}

int ComCharReady() {
  Line* line = State().Open.get();
  if (line == nullptr) return 0;
  line->Receive();
  Decode(*line, false);
  if (CarrierGone(*line)) {
    RaiseCarrierEvent();
    return 0;
  }
  return State().Ready.empty() ? 0 : 1;
}

int ComReadChar() {
  ComState& s = State();
  Line* line = s.Open.get();
  if (line == nullptr) return 0;
  if (s.Ready.empty()) {
    line->Receive();
    Decode(*line, false);
  }
  if (CarrierGone(*line) || s.Ready.empty()) return 0;
  const auto code = static_cast<unsigned char>(s.Ready.front());
  s.Ready.erase(0, 1);
  return code;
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
    ComState& s = State();
    if (s.Charset == platform::CallerCharset::Utf8) {
      std::string utf8;
      platform::EncodeForUtf8Caller(s.Encoder, text, utf8);
      line->Queue(utf8);
    } else {
      line->Queue(text);
    }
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

void ComChooseLine(const std::optional<platform::LineSetting>& setting) {
  State().Chosen = setting;
}

std::optional<platform::LineSetting> ComChosenLine() { return State().Chosen; }

void ComSetCharset(platform::CallerCharset charset) { State().Charset = charset; }

platform::CallerCharset ComCharset() { return State().Charset; }

platform::CallerCharset ComProbeCharset(int timeoutMs) {
  ComState& s = State();
  Line* line = s.Open.get();
  if (line == nullptr) return platform::CallerCharset::Cp437;
  s.ProbeAnswer = platform::CursorAnswerFilter{};
  s.ProbeAnswer.Armed = true;
  ComSendString(platform::kCursorProbe);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    line = s.Open.get();
    if (line == nullptr) break;
    line->Receive();
    Decode(*line, true);
    if (s.ProbeAnswer.Answer || CarrierGone(*line)) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fds[2] = {{line->InputFd(), POLLIN, 0}, {platform::HangupWakeFd(), POLLIN, 0}};
    poll(fds, fds[1].fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
  }
  ComSendString(platform::kCursorProbeErase);
  return platform::CharsetFromProbe(s.ProbeAnswer.Answer);
}

void ComSetCarrierHandler(CarrierHandler handler) { State().Handler = handler; }

void ComEnableCarrierEvent(bool enabled) { State().EventEnabled = enabled; }

}  // namespace marlo::bbs
