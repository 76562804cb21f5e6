#include "door/output.h"

#include <algorithm>
#include <string>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/colour_codes.h"
#include "door/status_line.h"
#include "platform/console.h"
#include "platform/text_field.h"

namespace marlo::door {
namespace {

constexpr std::string_view kReset = "\x1B[0m";

bool CallerHasAnsi() { return bbs::Caller().AnsiTerminal == -1; }

std::string ApplyCase(std::string_view text, int caseMode) {
  std::string out(text);
  if (caseMode == 1) {
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  } else if (caseMode == -1) {
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

// The local side and the output position of count line ends; gives what the caller is sent.
// Past row 23 a caller whose last answer was not a bare Enter gets a second line end, so its
// screen scrolls like the local one.
std::string EndLines(int count) {
  bbs::CallerState& caller = bbs::Caller();
  std::string toCaller;
  for (int i = 0; i < count; ++i) {
    if (bbs::CallerOnLine(caller)) toCaller += platform::kCrLf;
    if (bbs::LocalShown(caller)) platform::ConsoleNewLine();
    if (caller.CursorRow + 1 > platform::kTextRows) {
      if (bbs::CallerOnLine(caller) && caller.LastInput != "\r") toCaller += platform::kCrLf;
      caller.CursorRow = platform::kTextRows;
    } else {
      ++caller.CursorRow;
    }
  }
  if (count >= 1) caller.CursorCol = 1;
  return toCaller;
}

}  // namespace

void PutText(std::string_view text, int fg, int bg, int blink, int beep, int row, int col,
             int newline, int centre, int caseMode, int codes) {
  bbs::CallerState& caller = bbs::Caller();
  const RenderedText rendered =
      RenderText(ApplyCase(text, caseMode), fg, bg, blink != 0, codes != 0, caller.ColourMode);

  int y = std::clamp(row != 0 ? row : int{caller.CursorRow}, 1, platform::kTextRows);
  int x = std::clamp(col != 0 ? col : int{caller.CursorCol}, 1, platform::kScreenCols);
  if (centre == 1 && rendered.Plain.size() <= platform::kScreenCols) {
    const int d = platform::kScreenCols - static_cast<int>(rendered.Plain.size());
    x = d < 2 ? 1 : d / 2;
  }
  caller.CursorRow = static_cast<std::int16_t>(y);
  caller.CursorCol = static_cast<std::int16_t>(x);

  std::string output;
  if (CallerHasAnsi()) {
    output = "\x1B[" + std::to_string(y) + ";" + std::to_string(x) + "f";
    output += caller.ColourMode == kColourOn ? rendered.Coloured : rendered.Plain;
    output += kReset;
  } else {
    output = rendered.Plain;
  }

  if (bbs::LocalShown(caller)) {
    platform::ConsoleGotoXY(y, x);
    platform::ConsoleWrite(output);
  }
  std::string toCaller;
  if (bbs::CallerOnLine(caller)) {
    toCaller = std::move(output);
    if (beep != 0) toCaller += '\a';
  }
  caller.CursorCol = static_cast<std::int16_t>(std::min<std::size_t>(
      platform::kScreenCols, static_cast<std::size_t>(x) + rendered.Plain.size()));
  if (newline != 0) toCaller += EndLines(1);
  if (bbs::CallerOnLine(caller)) bbs::ComSendString(toCaller);
  platform::ConsoleSetColour(15, 0);
}

void PutText(std::string_view text, int fg, const TextOptions& options) {
  PutText(text, fg, options.Background, options.Blink ? 1 : 0, options.Beep ? 1 : 0, options.Row,
          options.Col, options.NewLine ? 1 : 0, options.Centre ? 1 : 0, options.CaseMode,
          options.Codes ? 1 : 0);
}

void RingBell() { PutText("", 15, {.Beep = true}); }

void MoveOutputTo(int row, int col) { PutText("", 15, {.Row = row, .Col = col}); }

void NewLines(int count) {
  if (count < 1) return;
  std::string toCaller = EndLines(count);
  if (bbs::CallerOnLine(bbs::Caller())) bbs::ComSendString(toCaller);
}

void ClearScreen(int bg) {
  bbs::CallerState& caller = bbs::Caller();
  caller.CursorRow = 1;
  caller.CursorCol = 1;
  if (bg < 0 || bg >= 32) bg = 0;
  bg %= 8;
  const std::string clear = ColourSequence(15, bg, caller.ColourMode) + "\x1B[2J";
  if (bbs::CallerOnLine(caller))
    bbs::ComSendString(CallerHasAnsi() ? std::string_view(clear) : "\f");
  if (bbs::LocalShown(caller)) {
    platform::ConsoleGotoXY(1, 1);
    if (CallerHasAnsi()) {
      platform::ConsoleWrite(clear);
    } else {
      platform::ConsoleSetColour(15, bg);
      platform::ConsoleClearWindow();
    }
    StatusLine();
  }
}

void ClearToEol(int row, int col, int bg) {
  if (row < 1 || row > platform::kTextRows || col < 1 || col > platform::kScreenCols) return;
  const bbs::CallerState& caller = bbs::Caller();
  const std::string sequence = ColourSequence(15, bg, caller.ColourMode) + "\x1B[0K";
  if (bbs::LocalShown(caller)) {
    platform::ConsoleGotoXY(row, col);
    platform::ConsoleWrite(sequence);
  }
  if (bbs::CallerOnLine(caller)) {
    PutText("", 0, {.Row = row, .Col = col});
    bbs::ComSendString(sequence);
  }
  PutText("", 0, {.Row = caller.CursorRow, .Col = caller.CursorCol});
  platform::ConsoleGotoXY(caller.CursorRow, caller.CursorCol);
}

}  // namespace marlo::door
