#include "door/prompts.h"

#include "bbs/caller_state.h"
#include "door/framework_state.h"
#include "door/input.h"
#include "door/output.h"

namespace marlo::door {
namespace {

constexpr int kPromptRow = 23;

// Shows the prompt on row 23, reads with `read`, clears the row and puts the output position
// back where the prompt found it. clearFirst: clear row 23 before the prompt is drawn.
template <typename Read>
void Prompt(const char* text, bool clearFirst, Read read) {
  bbs::CallerState& c = bbs::Caller();
  // Remembered before any clearing: clearing a row on the caller's side moves the output
  // position to it.
  const std::int16_t row = c.CursorRow;
  const std::int16_t col = c.CursorCol;
  if (clearFirst) ClearToEol(kPromptRow, 1, 0);
  PutText(text, 12, {.Row = kPromptRow, .Col = 1, .Centre = true, .Codes = true});
  Framework().SkipNextNewLine = 1;
  read();
  ClearToEol(kPromptRow, 1, 0);
  c.CursorRow = row;
  c.CursorCol = col;
}

}  // namespace

void PressEnter() {
  if (bbs::Caller().CursorRow == kPromptRow) NewLines(1);
  Prompt(" Press (%}ENTER}) to Continue ", true, [] { GetKey({.MaxLength = 80, .PromptFg = 11}); });
}

void PressEnterOrExit() {
  const bool onPromptRow = bbs::Caller().CursorRow == kPromptRow;
  if (onPromptRow) NewLines(1);
  Prompt(" Press (%}ENTER}) to Continue or (%}E}) to Exit ", !onPromptRow,
         [] { GetKey({.MaxLength = 1, .EchoFg = 10, .AutoReturn = true, .PromptFg = 11}); });
}

}  // namespace marlo::door
