#include "door/sysop_break.h"

#include "bbs/caller_state.h"
#include "door/output.h"
#include "door/prompts.h"

namespace marlo::door {

SysopBreak BeginSysopBreak() {
  const bbs::CallerState& c = bbs::Caller();
  SysopBreak saved;
  SaveScreen(saved.Screen);
  saved.CursorRow = c.CursorRow;
  saved.CursorCol = c.CursorCol;
  saved.LastInput = c.LastInput;
  return saved;
}

void EndSysopBreak(const SysopBreak& saved) {
  PressEnter();
  RestoreScreen(saved.Screen);
  bbs::CallerState& c = bbs::Caller();
  c.CursorRow = saved.CursorRow;
  c.CursorCol = saved.CursorCol;
  c.LastInput = saved.LastInput;
  MoveOutputTo(c.CursorRow, c.CursorCol);
}

}  // namespace marlo::door
