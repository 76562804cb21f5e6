// Colours on the caller's terminal and the door's in-string colour codes.
//
// A text may carry spans: a code character opens a span and the next occurrence of the same
// character closes it; the text between is shown in the code's colour. "*" directly before the
// opening character darkens the colour by 8, "%" makes the span blink, both together do both.
//
//   code   @   ^   |   {   }   ~   `
//   colour 11  12  13  14  15  9   10      (with "*": 3 4 5 6 7 1 2)
//
// The rendering below reproduces the door's long-standing string surgery exactly, quirks
// included, because screens and stored texts were written against it:
//  - a span inside a span ends in the call's colours, not the outer span's;
//  - a prefixed code character without a twin stays visible in colour but both characters are
//    dropped from the plain form (which is what the cursor advances by);
//  - blinking a bright colour sends its sequence twice, the second with "5" for intensity.
#pragma once

#include <string>
#include <string_view>

namespace marlo::door {

// ColourMode value that means the caller wants colour.
inline constexpr int kColourOn = -1;

// The ten-character sequence ESC[i;3F;4Bm selecting foreground fg (0..15; other values white)
// on background bg (0..7; other values black). With colourMode other than kColourOn it is
// always white on black.
std::string ColourSequence(int fg, int bg, int colourMode);

// The blink rule, applied to a text that starts with ColourSequence(colour, bg, colourMode):
// for a colour of 8 or more the sequence is put in front once more and the intensity digit of
// that second copy (the 13th character) becomes "5"; otherwise the text's own intensity digit
// (the 3rd character) becomes "5".
void ApplyBlink(std::string& sequenceLed, int colour, int bg, int colourMode);

bool IsColourCode(char c);

// The prefix pass: removes every "*" or "%" (or "%*", "*%") that directly precedes a code
// character, together with that code character, scanning once from left to right.
std::string StripCodePrefixes(std::string_view text);

struct RenderedText {
  std::string Coloured;  // ANSI sequences and the text, as a colour terminal receives it
  std::string Plain;     // the text with its codes removed, as a plain terminal receives it
};

// The coloured and plain forms of a text shown in fg on bg. blink: the call's own text blinks;
// codes: interpret colour codes (otherwise every character is shown as it is).
RenderedText RenderText(std::string_view text, int fg, int bg, bool blink, bool codes,
                        int colourMode);

}  // namespace marlo::door
