#include "door/caller_line.h"

#include <cstdlib>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/delay.h"
#include "door/door_exit_hook.h"
#include "door/output.h"
#include "platform/caller_charset.h"
#include "platform/console.h"
#include "platform/cursor_probe.h"
#include "platform/error.h"
#include "platform/line_setting.h"

namespace marlo::door {
namespace {

// The FOSSIL driver's answer when it is present.
constexpr std::int16_t kFossilPresent = 6484;
// XON/XOFF and RTS/CTS.
constexpr int kBothFlowControls = 3;

}  // namespace

void OpenCallerLine() {
  bbs::CallerState& c = bbs::Caller();
  if (c.UseFossil == 1) {
    bbs::ComOpen(c.ComPort, c.FossilStatus, 0, 0, 0, kBothFlowControls, true);
    if (c.FossilStatus != kFossilPresent) {
      ClearScreen(0);
      PutText("Fossil driver not initialized!", 12,
              {.Blink = true, .Row = 10, .Col = 1, .NewLine = true, .Centre = true});
      DelaySeconds(5);
    }
  } else {
    bbs::ComOpen(c.ComPort, c.ComIrq, 0, 0, 0, kBothFlowControls, false);
  }
}

bool CallerLineCanReopen() {
  const auto setting = bbs::ComChosenLine();
  return setting && setting->Kind == platform::LineKind::Device;
}

void StartLocalConsole() { platform::ConsoleStart(bbs::ComChosenLine()); }

void SetUpCallerCharset() {
  const char* value = std::getenv("MARLO_CHARSET");
  const std::optional<platform::CharsetSetting> setting = platform::ParseCharsetSetting(value);
  if (!setting)
    platform::RaiseError(
        platform::kBadFileName,
        std::string("MARLO_CHARSET=") + value + " names no character set (cp437, utf8 or auto)");
  if (!bbs::ComIsOpen()) return;
  switch (*setting) {
    case platform::CharsetSetting::Cp437:
      break;
    case platform::CharsetSetting::Utf8:
      bbs::ComSetCharset(platform::CallerCharset::Utf8);
      break;
    case platform::CharsetSetting::Auto:
      bbs::ComSetCharset(bbs::ComProbeCharset(platform::kCursorProbeWaitMs));
      break;
  }
}

void RefreshCallerLine() {
  bbs::ComEnableCarrierEvent(false);
  bbs::ComClose();
  DelaySeconds(2);
  OpenCallerLine();
  if (bbs::ComCarrierLost() != 0) OnCarrierLoss();
  WatchCarrier();
  bbs::Caller().LocalMode = 0;
}

void WatchCarrier() {
  bbs::ComSetCarrierHandler(&OnCarrierLoss);
  bbs::ComEnableCarrierEvent(true);
}

void OnCarrierLoss() {
  bbs::CallerState& c = bbs::Caller();
  // Whatever is still sent to the caller must not raise the event again.
  bbs::ComEnableCarrierEvent(false);
  if (bbs::LocalShown(c)) {
    ClearScreen(0);
    platform::ConsoleGotoXY(10, 20);
    platform::ConsoleSetColour(12, 0);
    platform::ConsoleWrite("Carrier lost ...");
    platform::ConsoleSetColour(11, 0);
    platform::ConsoleWrite(" Loading " + c.BbsName);
  }
  CallDoorExit("N");
}

}  // namespace marlo::door
