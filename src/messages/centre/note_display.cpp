#include "messages/centre/note_display.h"

#include "platform/text_field.h"
#include "session/show_text.h"

namespace marlo::messages {
namespace {

// The colour the door's header lines show a note's fields in.
constexpr int kFieldFg = 14;

}  // namespace

void ShowHeaderLine(int row, int labelFg, std::string_view label, std::string_view value,
                    std::string_view after) {
  session::ShowText(label, labelFg, row, 1);
  session::ShowText(platform::BlankControlCharacters(value), kFieldFg, 0, 0);
  if (!after.empty()) session::ShowText(platform::BlankControlCharacters(after), labelFg, 0, 0);
}

void ShowNoteLines(std::span<const std::string> lines, int firstRow, int fg) {
  int row = firstRow;
  for (const std::string& line : lines)
    session::ShowText(platform::BlankControlCharacters(line), fg, row++, 1);
}

}  // namespace marlo::messages
