#include "session/show_text.h"

#include "door/output.h"

namespace marlo::session {

PrintSettings& Print() {
  static PrintSettings settings;
  return settings;
}

void ResetPrint() { Print() = PrintSettings{}; }

void ShowText(std::string_view text) {
  PrintSettings& p = Print();
  door::PutText(text, p.Foreground, p.Background, p.Blink, p.Beep, p.Row, p.Col, 0, p.Centre, 0,
                p.Codes);
  p.Background = 0;
  p.Centre = 0;
  p.Blink = 0;
  p.Beep = 0;
  p.Codes = 0;
}

void ShowText(std::string_view text, int fg, int row, int col, TextStyle style) {
  PrintSettings& p = Print();
  p.Foreground = fg;
  p.Row = row;
  p.Col = col;
  p.Background = style.Background;
  p.Blink = style.Blink ? 1 : 0;
  p.Centre = style.Centre ? 1 : 0;
  p.Codes = style.Codes ? 1 : 0;
  ShowText(text);
}

void ShowCentred(std::string_view text, int fg, int row, TextStyle style) {
  style.Centre = true;
  ShowText(text, fg, row, 0, style);
}

}  // namespace marlo::session
