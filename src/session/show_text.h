// The game's print routine. Every screen text of the game, the records and the message centre
// goes out through ShowText with the print settings below, which it hands to PutText.
// Foreground, row and column stay as last set, so a text can continue in the colour and at the
// place of the one before; background, blink, beep, centring and colour codes are for one call
// only and go back to 0 afterwards.
#pragma once

#include <string_view>

namespace marlo::session {

struct PrintSettings {
  int Foreground = 0;  // 0..15
  int Background = 0;  // 0..7
  int Blink = 0;
  int Beep = 0;
  int Row = 0;  // 1..23, 0 = the output position
  int Col = 0;  // 1..80, 0 = the output position
  int Centre = 0;
  int Codes = 0;  // interpret colour codes
};

// The game's one set of print settings.
PrintSettings& Print();
void ResetPrint();

// Shows text with the print settings, then clears the one-call settings.
void ShowText(std::string_view text);

// The one-call settings of a screen element, for the forms below.
struct TextStyle {
  int Background = 0;
  bool Blink = false;
  bool Centre = false;
  bool Codes = false;
};

// Sets foreground, row and column (and the one-call settings of `style`), then ShowText.
void ShowText(std::string_view text, int fg, int row, int col, TextStyle style = {});
// The same, centred on the row.
void ShowCentred(std::string_view text, int fg, int row, TextStyle style = {});

}  // namespace marlo::session
