// A terminal screen emulated by libvterm (80 x 25 unless told): the independent reader of what the door
// draws, on the caller's terminal and on the sysop's. Cells are read back in the door's own
// terms: the character as its code page 437 code, colours as PC colours (foreground 0-15 with
// bold making a dark colour bright, background 0-7), and blink.
#pragma once

#include <string>
#include <string_view>
#include <utility>

struct VTerm;
struct VTermScreen;

namespace marlo::e2e {

struct ScreenCell {
  int Char = ' ';  // code page 437 code; -1 for a character the PC set does not have
  int Fg = 7;
  int Bg = 0;
  bool Blink = false;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

class EmulatedScreen {
 public:
  explicit EmulatedScreen(int rows = 25, int cols = 80);
  ~EmulatedScreen();
  EmulatedScreen(const EmulatedScreen&) = delete;
  EmulatedScreen& operator=(const EmulatedScreen&) = delete;

  // What the door sends a caller: bytes of code page 437 with ANSI sequences. The PC's glyph
  // codes (1-31 but BEL, BS, TAB, LF, FF, CR and ESC; 127; 128-255) are turned into their
  // Unicode characters before libvterm sees them; libvterm takes FF as a line feed, as xterm
  // does (the door sends FF only to terminals without ANSI).
  void FeedCp437(std::string_view bytes);
  // Bytes that are UTF-8 already (the local console as drawn on the sysop's terminal).
  void FeedUtf8(std::string_view bytes);

  // A new size, as a terminal window resized by its user.
  void Resize(int rows, int cols);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // 1-based.
  ScreenCell CellAt(int row, int col) const;
  // The row as code page 437 bytes (a character without a code as '?').
  std::string RowText(int row) const;
  bool Contains(std::string_view cp437Text) const;
  // Row and column where the text starts, or {0, 0}.
  std::pair<int, int> Find(std::string_view cp437Text) const;
  int CursorRow() const;
  int CursorCol() const;
  bool CursorVisible() const { return cursorVisible_; }
  int Bells() const { return bells_; }
  // What the terminal has answered to queries in what it was fed (a cursor-position request),
  // since the last call.
  std::string TakeAnswers();
  // The screen as numbered UTF-8 rows, for failure messages.
  std::string Dump() const;

 private:
  friend struct EmulatedScreenCallbacks;
  int rows_;
  int cols_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursorVisible_ = true;
  int bells_ = 0;
  std::string answers_;
};

}  // namespace marlo::e2e
