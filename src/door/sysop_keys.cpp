#include "door/sysop_keys.h"

#include <array>
#include <cstdint>
#include <string>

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
  void (*Act)();
};

constexpr std::array kSysopKeys{
    SysopKey{kKeyUp, [] { ChangeMinutes(-5); }},
    SysopKey{kKeyDown, [] { ChangeMinutes(5); }},
    SysopKey{kKeyRight, [] { ChangeLevel(1); }},
    SysopKey{kKeyLeft, [] { ChangeLevel(-1); }},
    SysopKey{kKeyHome, KeyHelpLine},
    SysopKey{kKeyF3, [] { ToggleShownFlag(&bbs::CallerState::PrinterOn); }},
    SysopKey{kKeyF4, [] { ToggleShownFlag(&bbs::CallerState::PageBell); }},
    SysopKey{kKeyF5, SysopShellKey},
    SysopKey{kKeyF7, [] { ToggleShownFlag(&bbs::CallerState::CallerAlarm); }},
    SysopKey{kKeyF8, [] { CallDoorExit("Y"); }},
    SysopKey{kKeyF9, ToggleLocalDisplay},
    SysopKey{kKeyF10,
             [] {
               if (Framework().ChatActive != 1) SysopChat();
             }},
    SysopKey{kKeyAltX,
             [] {
               if (IsPcboardDropFile(bbs::Caller())) ToggleSysopFlag("X");
             }},
    SysopKey{kKeyAltN,
             [] {
               if (IsPcboardDropFile(bbs::Caller())) ToggleSysopFlag("N");
             }},
};

}  // namespace

SysopKeyOutcome ApplySysopKey(int code) {
  if (code == kKeyEscape && Framework().ChatActive == 1) {
    bbs::Caller().LastInput = std::string(1, '\x1B');
    return SysopKeyOutcome::EndInput;
  }
  for (const SysopKey& key : kSysopKeys) {
    if (key.Code == code) key.Act();
  }
  return SysopKeyOutcome::None;
}

}  // namespace marlo::door
