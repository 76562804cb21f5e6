// Splits what the door and ANSI screen files write into printable characters, control codes and
// escape sequences. A state table in the manner of the DEC VT500 parser (as tmux's input.c and
// mosh's parser follow it), cut down to what ANSI-BBS output uses; the cell model applies the
// result. Deliberate deviations from a VT terminal:
//  - In the ground state every byte but NUL, BEL, BS, TAB, LF, FF, CR and ESC is a character of
//    code page 437: codes 1-31, 127 and 128-255 are glyphs (suits, arrows, box lines), so there
//    are no C1 controls and CAN/SUB print their arrows.
//  - A byte from 128 up inside an escape sequence ends the sequence and is dropped.
// Malformed input is never an error: a sequence that does not fit is dropped, and everything
// outside is bounded (parameter count and value).
#pragma once

#include <array>
#include <cstdint>

namespace marlo::platform {

enum class AnsiState : std::uint8_t {
  Ground,
  Escape,
  EscapeIntermediate,
  CsiEntry,
  CsiParam,
  CsiIntermediate,
  CsiIgnore,
  IgnoredString,  // OSC, DCS, SOS, PM, APC: skipped up to BEL or ESC
};
inline constexpr int kAnsiStateCount = 8;

enum class AnsiActionKind : std::uint8_t {
  None,
  Print,        // Byte is a character to show
  Execute,      // Byte is a control code
  CsiDispatch,  // Byte is the final of a control sequence; parameters are in the parser
  EscDispatch,  // Byte is the final of an ESC sequence
};

struct AnsiAction {
  AnsiActionKind Kind = AnsiActionKind::None;
  std::uint8_t Byte = 0;
  friend bool operator==(const AnsiAction&, const AnsiAction&) = default;
};

inline constexpr int kAnsiMaxParams = 16;
inline constexpr std::uint16_t kAnsiMaxParamValue = 9999;

struct AnsiParser {
  AnsiState State = AnsiState::Ground;
  // Parameters of the sequence being read; an empty parameter is 0. Parameters beyond
  // kAnsiMaxParams are dropped and values saturate at kAnsiMaxParamValue.
  std::array<std::uint16_t, kAnsiMaxParams> Params{};
  int ParamCount = 0;
  std::uint8_t Private = 0;       // '<', '=', '>' or '?' after CSI, else 0
  std::uint8_t Intermediate = 0;  // the last intermediate byte (0x20-0x2F), else 0
};

// Feeds one byte; the result is what the byte completes (None while a sequence is open).
AnsiAction AnsiStep(AnsiParser& parser, std::uint8_t byte);

// Parameter i of the last dispatched sequence, or `fallback` when it is absent or 0.
int AnsiParam(const AnsiParser& parser, int i, int fallback);

}  // namespace marlo::platform
