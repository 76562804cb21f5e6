// Output to the caller and the local screen. Every text goes through PutText, which positions
// and colours it on both sides and keeps the output position (CursorRow 1..23, CursorCol 1..80)
// in the caller state, so that a text without a position continues where the last one ended.
// Rows 24 and 25 of the local screen belong to the status line and are never written here.
#pragma once

#include <string_view>

namespace marlo::door {

// Shows text in fg (0..15) on bg (0..7).
//   blink     non-zero: the call's own text blinks
//   beep      non-zero: a bell follows the text on the caller's side
//   row, col  non-zero: place the text there; 0: continue at the output position
//   newline   non-zero: NewLines(1) after the text
//   centre    1: centre the text on its row
//   caseMode  1: upper-case the text, -1: lower-case it (A to Z only)
//   codes     non-zero: interpret colour codes
// The caller receives the whole of it, positioning, colours, text, bell and line end, as one
// string in one send.
void PutText(std::string_view text, int fg, int bg, int blink, int beep, int row, int col,
             int newline, int centre, int caseMode, int codes);

// PutText's settings by name, in the same order, each 0 (off, or the output position) unless set:
//   PutText("Sorry, but your time has expired!", 12, {.Beep = true, .NewLine = true,
//                                                     .Centre = true});
struct TextOptions {
  int Background = 0;  // 0..7
  bool Blink = false;
  bool Beep = false;
  int Row = 0;  // 1..23, 0 = the output position
  int Col = 0;  // 1..80, 0 = the output position
  bool NewLine = false;
  bool Centre = false;
  int CaseMode = 0;  // 1 upper-case, -1 lower-case
  bool Codes = false;
};
void PutText(std::string_view text, int fg, const TextOptions& options);

// A bell to the caller, where the output position is.
void RingBell();

// Makes (row, col) the output position and sends the caller's cursor there (in white, which
// the next text's own colour replaces).
void MoveOutputTo(int row, int col);

// Ends count lines on both sides (nothing below 1) and puts the output position at column 1.
void NewLines(int count);

// Clears the screen in background bg (reduced into 0..7), homes the output position and
// redraws the status line.
void ClearScreen(int bg);

// Clears from (row, col) to the end of that row in background bg; a position outside the text
// area does nothing.
void ClearToEol(int row, int col, int bg);

}  // namespace marlo::door
