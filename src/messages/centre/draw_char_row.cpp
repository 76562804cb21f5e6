#include "messages/centre/draw_char_row.h"

#include <string>

#include "session/show_text.h"

namespace marlo::messages {

void DrawCharRow(int code, int count, int row, int col, int colour) {
  const char mark = static_cast<char>(code == 0 ? 254 : code);
  session::ShowText(std::string(static_cast<std::size_t>(count > 0 ? count : 0), mark), colour, row,
                    col);
  session::ShowText(" ", 7, row, col);
  session::ShowText("", 7, row, col);
}

}  // namespace marlo::messages
