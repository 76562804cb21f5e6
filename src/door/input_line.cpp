#include "door/input_line.h"

namespace marlo::door {

std::size_t InputLine::Length() const {
  std::size_t n = Text.size();
  for (const std::string& w : Wrapped) n += w.size();
  return n;
}

std::string InputLine::Result() const {
  std::string all;
  for (const std::string& w : Wrapped) all += w;
  return all + Text;
}

std::optional<WrapStep> WrapAfterEcho(InputLine& line, int cursorCol) {
  if (cursorCol < kLastColumn || line.Wrapped.size() >= kMaxWrappedLines) return std::nullopt;
  std::size_t blank = line.Text.rfind(' ');
  if (blank == std::string::npos) return std::nullopt;
  WrapStep step;
  step.Tail = line.Text.substr(blank + 1);
  // The output position stands just after the last character typed.
  step.TailCol = static_cast<int>(blank + 1) + cursorCol - static_cast<int>(line.Text.size());
  line.Wrapped.push_back(line.Text.substr(0, blank + 1));
  line.Text = step.Tail;
  return step;
}

BackspaceStep EraseLast(InputLine& line, int row, int col) {
  if (!line.Text.empty()) {
    line.Text.pop_back();
    if (col > 1) return {BackspaceKind::EraseChar, row, col - 1};
    return {BackspaceKind::EraseChar, row - 1, kLastColumn};
  }
  if (line.Wrapped.empty()) return {};
  // The previous line comes back whole, its trailing blank included; the cursor goes just
  // after it, where the next Backspace takes that blank away.
  bool first = line.Wrapped.size() == 1;
  line.Text = std::move(line.Wrapped.back());
  line.Wrapped.pop_back();
  int length = static_cast<int>(line.Text.size());
  return {BackspaceKind::Unwrap, row - 1, length + (first ? line.StartCol : 1)};
}

}  // namespace marlo::door
