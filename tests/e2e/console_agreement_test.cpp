// The local console's cell model against libvterm: for the same bytes (door output, ANSI screen
// files) both must show the same character and colours in every cell. And the console as drawn
// on a UTF-8 terminal, replayed in libvterm, must show the model.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen.h"
#include "platform/screen_model.h"
#include "platform/terminal_render.h"

namespace marlo::e2e {
namespace {

using platform::AnsiParser;
using platform::ModelCell;
using platform::ScreenModel;

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(MARLO_TEST_DATA) + "/ansi/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ScreenCell ModelCellAsScreenCell(const ScreenModel& m, int row, int col) {
  const platform::Cell& cell = ModelCell(m, row, col);
  return ScreenCell{cell.Char, cell.Attr & 15, (cell.Attr >> 4) & 7, (cell.Attr & 0x80) != 0};
}

std::string Describe(const ScreenCell& c) {
  return "char " + std::to_string(c.Char) + " fg " + std::to_string(c.Fg) + " bg " +
         std::to_string(c.Bg) + (c.Blink ? " blink" : "");
}

// Every cell agrees, the model's rows from topRow on against the terminal's from its first; on
// failure the first cell that does not, and both screens.
void ExpectSameScreen(const ScreenModel& model, const EmulatedScreen& vterm,
                      const std::string& what, int topRow = 1) {
  for (int row = topRow; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const ScreenCell ours = ModelCellAsScreenCell(model, row, col);
      const ScreenCell theirs = vterm.CellAt(row - topRow + 1, col);
      if (ours != theirs) {
        ADD_FAILURE() << what << ": row " << row << " col " << col << ": model " << Describe(ours)
                      << ", libvterm " << Describe(theirs) << "\nmodel:\n"
                      << platform::ModelDump(model) << "libvterm:\n"
                      << vterm.Dump();
        return;
      }
    }
  }
}

struct Stream {
  const char* Name;
  std::string Bytes;
  bool SameCursor;  // false where ESC[2J homes only in the model (ANSI.SYS) and not in libvterm
};

// What the door's output layer sends: positioned, coloured texts with the blink forms, a box,
// cards with their suit glyphs, a clear to the end of a line, the bell, line ends.
std::string DoorOutput() {
  std::string s;
  s += "\x1B[1;37;40m\x1B[2J";
  s += "\x1B[1;1f\x1B[1;33;44m MARLO POKER \x1B[0m";
  s += "\x1B[3;5f\x1B[0;37;41m\xC9\xCD\xCD\xCD\xCD\xCD\xBB\x1B[0m";
  s += "\x1B[4;5f\x1B[0;37;41m\xBA\x1B[0m\x1B[0;34;44m\xB0\xB0\xB0\xB0\xB0\x1B[0m\x1B[0;37;"
       "41m\xBA\x1B[0m";
  s += "\x1B[5;5f\x1B[0;37;41m\xC8\xCD\xCD\xCD\xCD\xCD\xBC\x1B[0m";
  s += "\x1B[7;10f\x1B[1;37;40mA \x03  K \x06  7 \x04  2 \x05\x1B[0m";
  s += "\x1B[9;1f\x1B[1;31;40m\x1B[5;31;40mACTIVE\x1B[0m";
  s += "\x1B[10;1f\x1B[5;36;40mdark blink\x1B[0m";
  s += "\x1B[23;26f\x1B[1;31;40m Press "
       "(\x1B[0m\x1B[1;37;40m\x1B[5;37;40mENTER\x1B[0m\x1B[1;31;40m) to Continue \x1B[0m";
  s += "\x1B[12;1f\x1B[1;32;40mYour choice: \x1B[0m\a";
  s += "\x1B[1;37;44m\x1B[12;20f\x1B[0K";
  s += "\x1B[14;1f\x1B[0;33;40mline one\r\nline two\r\n\x1B[1;35;40mthird";
  s += "\x1B[20;70f\x1B[1;36;40mend of row text\x1B[0m";
  return s;
}

TEST(ConsoleAgreementTest, ModelAndLibvtermShowTheSameCells) {
  const Stream streams[] = {
      {"door output", DoorOutput(), false},
      {"title screen file", ReadFixture("title.ans"), false},
      {"save, restore and erase file", ReadFixture("erase.ans"), false},
      {"cursor moves", "\x1B[10;10HA\x1B[3AB\x1B[2BC\x1B[5DD\x1B[9CE\x1B[99AF\x1B[99CG\x1B[99DH",
       true},
      {"wrap at column 80", "\x1B[3;78HABCDE\x1B[25;79HXY", true},
  };
  for (const Stream& s : streams) {
    ScreenModel model;
    platform::ModelSetWindow(model, 1, 25);  // a caller's terminal scrolls as a whole
    AnsiParser parser;
    platform::ModelWrite(model, parser, s.Bytes);
    EmulatedScreen vterm;
    vterm.FeedCp437(s.Bytes);
    ExpectSameScreen(model, vterm, s.Name);
    if (s.SameCursor) {
      EXPECT_EQ(model.Row, vterm.CursorRow()) << s.Name;
      EXPECT_EQ(model.Col, vterm.CursorCol()) << s.Name;
    }
  }
}

TEST(ConsoleAgreementTest, TheTextAreaScrollsLikeATerminalWithAScrollingRegion) {
  // rows 24 and 25 first, as the status line puts them
  std::string status = "\x1B[24;1H\x1B[0;30;47mstatus one\x1B[25;1Hstatus two\x1B[0m\x1B[1;1H";
  const std::string file = ReadFixture("scroll.ans");
  ScreenModel model;  // text area 1-23
  AnsiParser parser;
  platform::ModelWrite(model, parser, status + file);
  EmulatedScreen vterm;
  vterm.FeedCp437("\x1B[1;23r" + status + file);
  ExpectSameScreen(model, vterm, "scroll.ans in rows 1-23");
  EXPECT_EQ(model.Row, vterm.CursorRow());
  EXPECT_EQ(model.Col, vterm.CursorCol());
}

// The drawn console: the model drawn in pieces as the door writes (with scrolls repeated on the
// terminal and only changed cells sent), replayed in libvterm as UTF-8, shows the model; on a
// terminal of 24 rows, from the model's row 2.
TEST(ConsoleAgreementTest, TheDrawnConsoleShowsTheModel) {
  const std::string inputs[] = {
      DoorOutput(), ReadFixture("title.ans"), ReadFixture("erase.ans"),
      ReadFixture("scroll.ans") + ReadFixture("title.ans") + ReadFixture("scroll.ans")};
  for (const int terminalRows : {25, 24}) {
    for (const std::string& input : inputs) {
      for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}, input.size()}) {
        ScreenModel model;
        AnsiParser parser;
        platform::DrawnScreen drawn;
        drawn.TopRow = platform::FitOnTerminal(terminalRows, 80).TopRow;
        EmulatedScreen terminal(terminalRows, 80);
        std::string out;
        platform::ModelWrite(model, parser, "\x1B[24;1H\x1B[0;30;47mstatus\x1B[0m\x1B[1;1H");
        for (std::size_t at = 0; at < input.size(); at += chunk) {
          platform::ModelWrite(model, parser, std::string_view(input).substr(at, chunk));
          out.clear();
          platform::RenderScreen(drawn, model, out);
          model.Bells = 0;
          model.Scrolled = {};
          terminal.FeedUtf8(out);
        }
        const std::string what =
            std::to_string(terminalRows) + " rows, drawn in chunks of " + std::to_string(chunk);
        ExpectSameScreen(model, terminal, what, drawn.TopRow);
        EXPECT_EQ(terminal.CursorRow(), std::max(model.Row, drawn.TopRow) - drawn.TopRow + 1)
            << what;
        EXPECT_EQ(terminal.CursorCol(), model.Col) << what;
      }
    }
  }
}

TEST(ConsoleAgreementTest, DrawingSendsOnlyWhatChanged) {
  ScreenModel model;
  AnsiParser parser;
  platform::DrawnScreen drawn;
  std::string out;
  platform::RenderScreen(drawn, model, out);
  out.clear();
  platform::ModelWrite(model, parser, "\x1B[5;10H\x1B[1;33;44mHi");
  platform::RenderScreen(drawn, model, out);
  EXPECT_EQ(out, "\x1B[5;10H\x1B[0;93;44mHi") << "one move, one colour, two characters";
  out.clear();
  platform::RenderScreen(drawn, model, out);
  EXPECT_EQ(out, "") << "nothing changed, nothing sent";
}

}  // namespace
}  // namespace marlo::e2e
