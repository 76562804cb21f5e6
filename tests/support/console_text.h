// Reading the local console's cell model back as text.
#pragma once

#include <string>

#include "platform/console.h"

namespace marlo::testing {

// The characters of cells (row, from) to (row, to), as code page 437 bytes.
inline std::string ConsoleText(int row, int from, int to) {
  std::string text;
  for (int col = from; col <= to; ++col) {
    text += static_cast<char>(platform::ConsoleCellAt(row, col).Char);
  }
  return text;
}

}  // namespace marlo::testing
