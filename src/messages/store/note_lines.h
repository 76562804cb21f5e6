// How a note's body, typed as one run of text, is laid into the record's text lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "messages/store/message_record.h"

namespace marlo::messages {

// Words go onto a line, each with one blank after it (runs of blanks become one), until the next
// word and its blank would bring the line to 80 characters; that word starts the next line. A
// word of 79 characters or more thus always starts a line of its own. Only seven lines are kept:
// words that fall onto an eighth are lost. A line is never longer than 80: a longer word is cut.
std::array<std::string, kNoteLines> SplitNoteLines(std::string_view body);

}  // namespace marlo::messages
