// The message centre's longer answers: names, subjects and a note's body.
#pragma once

#include <string>

namespace marlo::messages {

// Reads an answer of up to `maxLength` characters echoed in `echoFg`, upper-cased unless
// `asTyped`; the game's one-key answers in white are asked for again afterwards.
std::string AskText(int maxLength, int echoFg, bool asTyped = false);

}  // namespace marlo::messages
