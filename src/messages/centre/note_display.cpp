#include "messages/centre/note_display.h"

#include "session/show_text.h"

namespace marlo::messages {
namespace {

// The colour the door's header lines show a note's fields in.
constexpr int kFieldFg = 14;

}  // namespace

std::string ShownText(std::string_view stored) {
  std::string shown(stored);
  for (char& c : shown) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = ' ';
  }
  return shown;
}

void ShowHeaderLine(int row, int labelFg, std::string_view label, std::string_view value,
                    std::string_view after) {
  session::ShowText(label, labelFg, row, 1);
  session::ShowText(ShownText(value), kFieldFg, 0, 0);
  if (!after.empty()) session::ShowText(ShownText(after), labelFg, 0, 0);
}

void ShowNoteLines(std::span<const std::string> lines, int firstRow, int fg) {
  int row = firstRow;
  for (const std::string& line : lines) session::ShowText(ShownText(line), fg, row++, 1);
}

}  // namespace marlo::messages
