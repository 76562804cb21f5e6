#include "door/sysop_keys.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "bbs/caller_state.h"
#include "door/chat.h"
#include "door/door_exit_hook.h"
#include "door/framework_state.h"
#include "door/key_code.h"
#include "door/local_display.h"
#include "door/shell.h"
#include "door/status_line.h"
#include "platform/text_number.h"

namespace marlo::door {
namespace {

void Toggle(std::int16_t& flag) { flag = flag == -1 ? 0 : -1; }

void ChangeMinutes(int minutes) {
  bbs::Caller().MinutesDeducted =
      platform::SaturatedInt16(std::int64_t{bbs::Caller().MinutesDeducted} + minutes);
  StatusLine();
}

void ChangeLevel(int step) {
  bbs::Caller().SecurityLevel += step;
  StatusLine();
}

// A BBS flag changed: the key help shows it at once.
void ToggleShownFlag(std::int16_t bbs::CallerState::*flag) {
  Toggle(bbs::Caller().*flag);
  Framework().KeyHelpShown = 0;
  KeyHelpLine();
}

void ToggleSysopFlag(const char* letter) {
  bbs::CallerState& c = bbs::Caller();
  c.SysopFlag = c.SysopFlag == letter ? " " : letter;
  if (bbs::LocalShown(c)) StatusLine();
}

struct SysopKey {
  int Code;
  bool SysopOnly;  // a power over the caller, the BBS or the machine
  void (*Act)();
};

constexpr std::array kSysopKeys{
    SysopKey{kKeyUp, true, [] { ChangeMinutes(-5); }},
    SysopKey{kKeyDown, true, [] { ChangeMinutes(5); }},
    SysopKey{kKeyRight, true, [] { ChangeLevel(1); }},
    SysopKey{kKeyLeft, true, [] { ChangeLevel(-1); }},
    SysopKey{kKeyHome, false, KeyHelpLine},
    SysopKey{kKeyF3, true, [] { ToggleShownFlag(&bbs::CallerState::PrinterOn); }},
    SysopKey{kKeyF4, true, [] { ToggleShownFlag(&bbs::CallerState::PageBell); }},
    SysopKey{kKeyF5, true, SysopShell},
    SysopKey{kKeyF7, true, [] { ToggleShownFlag(&bbs::CallerState::CallerAlarm); }},
    SysopKey{kKeyF8, true, [] { CallDoorExit("Y"); }},
    SysopKey{kKeyF9, false, ToggleLocalDisplay},
    SysopKey{kKeyF10, true,
             [] {
               if (Framework().ChatActive != 1) SysopChat();
             }},
    SysopKey{kKeyAltX, true,
             [] {
               if (IsPcboardDropFile(bbs::Caller())) ToggleSysopFlag("X");
             }},
    SysopKey{kKeyAltN, true,
             [] {
               if (IsPcboardDropFile(bbs::Caller())) ToggleSysopFlag("N");
             }},
};

}  // namespace

bool SysopKeysAllowed(const char* keys, const char* shell) {
  const auto on = [](const char* value) {
    return value != nullptr && std::string_view(value) == "1";
  };
  return on(keys) || on(shell);
}

SysopKeyOutcome ApplySysopKey(int code) {
  if (code == kKeyEscape && Framework().ChatActive == 1) {
    bbs::Caller().LastInput = std::string(1, '\x1B');
    return SysopKeyOutcome::EndInput;
  }
  for (const SysopKey& key : kSysopKeys) {
    if (key.Code == code && (!key.SysopOnly || Framework().SysopKeysOn)) key.Act();
  }
  return SysopKeyOutcome::None;
}

}  // namespace marlo::door
