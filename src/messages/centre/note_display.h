// How the texts of a stored note reach the screen. They were typed by other callers and are kept
// in a file anyone on the BBS may have edited, so they are shown as plain characters: a control
// character (codes 0 to 31 and 127) becomes a blank, so no stored byte can drive a caller's
// terminal, and colour-code characters in them are shown as they are, never read as colour codes,
// so one caller cannot colour another's screen.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace marlo::messages {

// A header line of a note at column 1 of `row`: `label` in `labelFg`, then `value` in yellow,
// then `after` in `labelFg`; the two texts from the note with
// control characters blanked.
void ShowHeaderLine(int row, int labelFg, std::string_view label, std::string_view value,
                    std::string_view after = {});

// Lines of a note's text, from `firstRow` on at column 1, in `fg`.
void ShowNoteLines(std::span<const std::string> lines, int firstRow, int fg);

}  // namespace marlo::messages
