#include "e2e/harness/vterm_screen.h"

#include <vterm.h>

#include "platform/cp437.h"

namespace marlo::e2e {

struct EmulatedScreenCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<EmulatedScreen*>(user)->cursorVisible_ = value->boolean;
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<EmulatedScreen*>(user)->bells_;
    return 1;
  }
  static void Output(const char* bytes, size_t length, void* user) {
    static_cast<EmulatedScreen*>(user)->answers_.append(bytes, length);
  }
};

namespace {

const VTermScreenCallbacks kCallbacks = {nullptr,
                                         nullptr,
                                         nullptr,
                                         &EmulatedScreenCallbacks::SetTermProp,
                                         &EmulatedScreenCallbacks::Bell,
                                         nullptr,
                                         nullptr,
                                         nullptr};

// ANSI colour numbers (black, red, green, yellow, blue, magenta, cyan, white) as PC colours.
constexpr int kPcColourOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A libvterm colour as a PC colour 0-15 (a bright index 8-15 from SGR 90-97 stays bright).
int PcColour(const VTermColor& colour, int fallback) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return fallback;
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return -1;
  const int idx = colour.indexed.idx;
  return kPcColourOfAnsi[idx & 7] | (idx & 8);
}

bool KeptAsControl(unsigned char b) {
  return b == 0 || b == 7 || b == 8 || b == 9 || b == 10 || b == 12 || b == 13 || b == 27;
}

}  // namespace

void EmulatedScreen::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
}

EmulatedScreen::EmulatedScreen(int rows, int cols) : rows_(rows), cols_(cols) {
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vt_, &EmulatedScreenCallbacks::Output, this);
}

std::string EmulatedScreen::TakeAnswers() {
  std::string answers;
  answers.swap(answers_);
  return answers;
}

EmulatedScreen::~EmulatedScreen() { vterm_free(vt_); }

void EmulatedScreen::FeedCp437(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (KeptAsControl(b) || (b >= 32 && b < 127))
      utf8 += c;
    else
      platform::AppendUtf8(utf8, platform::Cp437ToUnicode(b));
  }
  FeedUtf8(utf8);
}

void EmulatedScreen::FeedUtf8(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

ScreenCell EmulatedScreen::CellAt(int row, int col) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  ScreenCell out;
  const uint32_t ch = cell.chars[0];
  out.Char = ch == 0 ? ' ' : platform::UnicodeToCp437(static_cast<char32_t>(ch));
  int fg = PcColour(cell.fg, 7);
  int bg = PcColour(cell.bg, 0);
  if (cell.attrs.reverse) std::swap(fg, bg);
  // Bold brightens the foreground; with reverse the brightness stays in front, as on a PC.
  if (cell.attrs.bold && fg >= 0) fg |= 8;
  if (bg > 7) bg &= 7;
  out.Fg = fg;
  out.Bg = bg;
  out.Blink = cell.attrs.blink != 0;
  return out;
}

std::string EmulatedScreen::RowText(int row) const {
  std::string out;
  for (int col = 1; col <= cols_; ++col) {
    const int ch = CellAt(row, col).Char;
    out += ch < 0 ? '?' : static_cast<char>(ch);
  }
  return out;
}

std::pair<int, int> EmulatedScreen::Find(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    const std::size_t at = RowText(row).find(text);
    if (at != std::string::npos) return {row, static_cast<int>(at) + 1};
  }
  return {0, 0};
}

bool EmulatedScreen::Contains(std::string_view text) const { return Find(text).first != 0; }

int EmulatedScreen::CursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int EmulatedScreen::CursorCol() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

std::string EmulatedScreen::Dump() const {
  std::string out;
  for (int row = 1; row <= rows_; ++row) {
    if (row < 10) out += ' ';
    out += std::to_string(row) + '|';
    for (int col = 1; col <= cols_; ++col) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
      platform::AppendUtf8(out, cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]));
    }
    out += "|\n";
  }
  return out;
}

}  // namespace marlo::e2e
