// What the door sends a caller whose terminal speaks UTF-8: the code page 437 bytes and ANSI
// sequences of the door's output, with every character translated to its Unicode form.
//  - Characters are the bytes the local console prints (ansi_parser.h): the glyphs of codes 1-31
//    and 127 (the suits, the card edges) included; BEL, BS, TAB, LF, FF, CR, ESC and escape
//    sequences pass as they are, so the caller's screen shows what the local console shows.
//  - A byte from 128 up inside an escape sequence ends the sequence on the local console and is
//    dropped; the caller gets CAN in its place, which ends the sequence there too (a raw high
//    byte would be malformed UTF-8).
//  - ESC[2J is followed by ESC[H: ANSI-BBS terminals home the cursor when they clear the screen,
//    terminals of the VT100 family (xterm, PuTTY, Windows Terminal, web terminals) do not.
// Sequences split across calls are carried in the encoder's state.
#pragma once

#include <string>
#include <string_view>

#include "platform/ansi_parser.h"

namespace marlo::platform {

struct Utf8Encoder {
  AnsiParser Parser;
};

// Appends the UTF-8 form of `cp437` to `out`.
void EncodeForUtf8Caller(Utf8Encoder& encoder, std::string_view cp437, std::string& out);

}  // namespace marlo::platform
