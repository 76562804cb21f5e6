// The answer being typed into GetKey, kept apart from the screen so that word wrap and editing
// across wrapped lines are plain bookkeeping. The screen side (echo, erasing, positioning) is
// done by GetKey from the steps these functions return.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace marlo::door {

// Lines one answer can wrap into. The list is full after this many wraps; from then on the
// answer no longer wraps and, like a word longer than the line, piles up at column 80.
inline constexpr std::size_t kMaxWrappedLines = 20;
inline constexpr int kLastColumn = 80;

struct InputLine {
  std::string Text;                  // the part on the current screen line
  std::vector<std::string> Wrapped;  // earlier screen lines, each ending in its blank
  int StartCol = 1;                  // where the answer began on its first line

  // Characters typed so far, wrapped lines included.
  std::size_t Length() const;
  // The whole answer: the wrapped lines in order, then the current line.
  std::string Result() const;
};

struct WrapStep {
  int TailCol = 0;   // the column where the wrapped word began on the screen
  std::string Tail;  // the word carried to the next line
};

// After a character was echoed with the output position now at cursorCol: the wrap to make,
// if any, and the line updated for it (the text up to the last blank joins the wrapped lines,
// the word after it becomes the current line).
std::optional<WrapStep> WrapAfterEcho(InputLine& line, int cursorCol);

enum class BackspaceKind {
  None,       // nothing to erase
  EraseChar,  // the last character went; (Row, Col) is the cell it stood in
  Unwrap,     // the previous screen line became the current one; (Row, Col) is just after it
};

struct BackspaceStep {
  BackspaceKind Kind = BackspaceKind::None;
  int Row = 0;
  int Col = 0;
};

// Backspace with the output position at (row, col); updates the line.
BackspaceStep EraseLast(InputLine& line, int row, int col);

}  // namespace marlo::door
