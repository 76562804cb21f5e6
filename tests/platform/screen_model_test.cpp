#include "platform/screen_model.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

struct Screen {
  ScreenModel Model;
  AnsiParser Parser;
  Screen& Write(std::string_view bytes) {
    ModelWrite(Model, Parser, bytes);
    return *this;
  }
  // Row text from col, trailing blanks cut.
  std::string Text(int row, int col = 1) const {
    std::string out;
    for (int c = col; c <= kScreenCols; ++c)
      out += static_cast<char>(ModelCell(Model, row, c).Char);
    return out.substr(0, out.find_last_not_of(' ') + 1);
  }
  std::uint8_t Attr(int row, int col) const { return ModelCell(Model, row, col).Attr; }
  void FillWith(char ch) {
    for (Cell& c : Model.Cells) c = Cell{static_cast<std::uint8_t>(ch), 0x1E};
  }
};

#define EXPECT_CURSOR(s, row, col)                         \
  do {                                                     \
    EXPECT_EQ((s).Model.Row, row) << ModelDump((s).Model); \
    EXPECT_EQ((s).Model.Col, col) << ModelDump((s).Model); \
  } while (0)

TEST(ScreenModelTest, CursorPositioningAndMoves) {
  struct Case {
    const char* Name;
    std::string_view Input;
    int Row, Col;
  } cases[] = {
      {"H", "\x1B[5;10H", 5, 10},
      {"f", "\x1B[23;26f", 23, 26},
      {"home", "\x1B[9;9H\x1B[H", 1, 1},
      {"zero is one", "\x1B[0;0H", 1, 1},
      {"row only", "\x1B[7H", 7, 1},
      {"clamped to the screen", "\x1B[30;90H", 25, 80},
      {"status rows reachable", "\x1B[24;3H", 24, 3},
      {"up", "\x1B[10;10H\x1B[3A", 7, 10},
      {"up by default one", "\x1B[10;10H\x1B[A", 9, 10},
      {"up stops at window top", "\x1B[10;10H\x1B[99A", 1, 10},
      {"down", "\x1B[10;10H\x1B[2B", 12, 10},
      {"down stops at window bottom", "\x1B[10;10H\x1B[99B", 23, 10},
      {"down below the window", "\x1B[24;1H\x1B[5B", 25, 1},
      {"right", "\x1B[10;10H\x1B[5C", 10, 15},
      {"right stops at 80", "\x1B[10;10H\x1B[200C", 10, 80},
      {"left stops at 1", "\x1B[10;10H\x1B[20D", 10, 1},
      {"huge count", "\x1B[10;10H\x1B[99999999999A", 1, 10},
      {"save and restore", "\x1B[5;6H\x1B[s\x1B[10;10H\x1B[u", 5, 6},
      {"DEC save and restore",
       "\x1B[5;6H\x1B"
       "7\x1B[10;10H\x1B"
       "8",
       5, 6},
      {"text advances", "\x1B[5;10HAB", 5, 12},
      {"CR", "\x1B[5;10H\r", 5, 1},
      {"LF keeps the column", "\x1B[5;10H\n", 6, 10},
      {"BS", "\x1B[5;10H\b", 5, 9},
      {"BS at column 1", "\x1B[5;1H\b", 5, 1},
      {"TAB", "\x1B[5;1H\t", 5, 9},
      {"TAB to the next stop", "\x1B[5;9H\t", 5, 17},
      {"TAB at the end", "\x1B[5;75H\t", 5, 80},
      {"TAB keeps a pending wrap", "\x1B[5;80HA\tB", 6, 2},
      {"ESC[2J homes", "\x1B[5;10H\x1B[2J", 1, 1},
      {"FF homes", "\x1B[5;10H\f", 1, 1},
      {"erase in line stays", "\x1B[5;10H\x1B[K", 5, 10},
  };
  for (const auto& c : cases) {
    Screen s;
    s.Write(c.Input);
    EXPECT_EQ(s.Model.Row, c.Row) << c.Name;
    EXPECT_EQ(s.Model.Col, c.Col) << c.Name;
  }
}

TEST(ScreenModelTest, ColoursAsTheDoorSendsThem) {
  struct Case {
    const char* Name;
    std::string_view Input;
    std::uint8_t Attr;
  } cases[] = {
      {"default", "", 0x07},
      {"yellow on blue", "\x1B[1;33;44m", 0x1E},
      {"dark blue", "\x1B[0;34;40m", 0x01},
      {"white on black", "\x1B[1;37;40m", 0x0F},
      {"dark colour blinking", "\x1B[5;36;40m", 0x83},
      {"bright colour blinking", "\x1B[1;36;40m\x1B[5;36;40m", 0x8B},
      {"reset", "\x1B[1;31;42m\x1B[0m", 0x07},
      {"empty is reset", "\x1B[1;31;42m\x1B[m", 0x07},
      {"reverse", "\x1B[7m", 0x70},
      {"reverse keeps brightness in front", "\x1B[1;7;34;42m", 0x1A},
      {"undo bright blink reverse", "\x1B[1;5;7;33m\x1B[22;25;27m", 0x06},
      {"default colours", "\x1B[33;44m\x1B[39;49m", 0x07},
      {"256 colours skipped", "\x1B[38;5;1m", 0x07},
      {"RGB skipped", "\x1B[48;2;1;5;7;1m", 0x0F},
      {"unknown ignored", "\x1B[4;3;95;32m", 0x02},
  };
  for (const auto& c : cases) {
    Screen s;
    s.Write(c.Input).Write("\x1B[1;1HX");
    EXPECT_EQ(s.Attr(1, 1), c.Attr) << c.Name;
    EXPECT_EQ(ModelAttr(s.Model), c.Attr) << c.Name;
  }
}

TEST(ScreenModelTest, AnsiColourNumbersArePcColours) {
  // ANSI 30-37 / 40-47: black red green yellow blue magenta cyan white
  const int pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int n = 0; n < 8; ++n) {
    Screen s;
    s.Write("\x1B[3" + std::to_string(n) + ";4" + std::to_string(7 - n) + "mX");
    EXPECT_EQ(s.Attr(1, 1), pc[n] | pc[7 - n] << 4) << n;
  }
}

TEST(ScreenModelTest, SetAttrRoundTrips) {
  for (int attr = 0; attr < 256; ++attr) {
    ScreenModel m;
    ModelSetAttr(m, static_cast<std::uint8_t>(attr));
    EXPECT_EQ(ModelAttr(m), attr);
  }
}

TEST(ScreenModelTest, EraseInDisplayAndLine) {
  struct Case {
    const char* Name;
    std::string_view Input;  // after the cursor was put at row 10, column 40
    int FirstBlank;          // cell index range that is blank, [FirstBlank, EndBlank)
    int EndBlank;
  } cases[] = {
      {"J to end", "\x1B[J", 9 * 80 + 39, 2000},
      {"0J to end", "\x1B[0J", 9 * 80 + 39, 2000},
      {"1J from start", "\x1B[1J", 0, 9 * 80 + 40},
      {"2J all", "\x1B[2J", 0, 2000},
      {"K to end of line", "\x1B[K", 9 * 80 + 39, 10 * 80},
      {"1K from line start", "\x1B[1K", 9 * 80, 9 * 80 + 40},
      {"2K whole line", "\x1B[2K", 9 * 80, 10 * 80},
      {"unknown mode", "\x1B[3J", 0, 0},
  };
  for (const auto& c : cases) {
    Screen s;
    s.FillWith('x');
    s.Write("\x1B[1;5;33;44m\x1B[10;40H").Write(c.Input);
    for (int i = 0; i < 2000; ++i) {
      const bool blank = i >= c.FirstBlank && i < c.EndBlank;
      const Cell& cell = s.Model.Cells[i];
      ASSERT_EQ(cell.Char, blank ? ' ' : 'x') << c.Name << " cell " << i << "\n"
                                              << ModelDump(s.Model);
      // Erased cells take the whole current colour.
      ASSERT_EQ(cell.Attr, blank ? 0x9E : 0x1E) << c.Name << " cell " << i;
    }
  }
}

TEST(ScreenModelTest, TextInColumn80WrapsOnlyWhenMoreFollows) {
  Screen s;
  s.Write("\x1B[1;79HABC");
  EXPECT_EQ(s.Text(1, 79), "AB");
  EXPECT_EQ(s.Text(2), "C");
  EXPECT_CURSOR(s, 2, 2);

  Screen last;
  last.Write("\x1B[5;1Htop\x1B[23;80HZ");
  EXPECT_CURSOR(last, 23, 80);
  EXPECT_EQ(last.Text(5), "top") << "writing column 80 of the last row must not scroll";
  last.Write("Q");
  EXPECT_EQ(last.Text(4), "top");
  EXPECT_EQ(last.Text(22, 80), "Z");
  EXPECT_EQ(last.Text(23), "Q");

  Screen cr;
  cr.Write("\x1B[3;80HZ\r\nN");
  EXPECT_EQ(cr.Text(4), "N") << "CR cancels the pending wrap, so CR LF ends exactly one line";
}

TEST(ScreenModelTest, TheTextAreaScrollsAndTheStatusRowsStay) {
  Screen s;
  for (int row = 1; row <= 25; ++row)
    s.Write("\x1B[" + std::to_string(row) + ";1HL" + std::to_string(row));
  s.Write("\x1B[1;31;44m\x1B[23;5H\n");
  EXPECT_EQ(s.Text(1), "L2");
  EXPECT_EQ(s.Text(22), "L23");
  EXPECT_EQ(s.Text(23), "");
  EXPECT_EQ(s.Attr(23, 1), 0x1C) << "the new row is blank in the current colour";
  EXPECT_EQ(s.Text(24), "L24");
  EXPECT_EQ(s.Text(25), "L25");
  EXPECT_CURSOR(s, 23, 5);
  EXPECT_EQ(s.Model.Scrolled.Lines, 1);
  EXPECT_EQ(s.Model.Scrolled.Top, 1);
  EXPECT_EQ(s.Model.Scrolled.Bottom, 23);

  // The whole screen opened: row 25 scrolls everything.
  ModelSetWindow(s.Model, 1, 25);
  s.Write("\x1B[25;1H\n");
  EXPECT_EQ(s.Text(1), "L3");
  EXPECT_EQ(s.Text(23), "L24");
  EXPECT_EQ(s.Text(24), "L25");
  EXPECT_EQ(s.Text(25), "");
  EXPECT_TRUE(s.Model.Scrolled.Mixed);
}

TEST(ScreenModelTest, LineFeedsBelowTheWindowDoNotScroll) {
  Screen s;
  s.Write("\x1B[1;1Htop\x1B[24;1H\n\n\n");
  EXPECT_CURSOR(s, 25, 1);
  EXPECT_EQ(s.Text(1), "top");
  EXPECT_EQ(s.Model.Scrolled.Lines, 0);
}

TEST(ScreenModelTest, FormFeedClearsOnlyTheWindow) {
  Screen s;
  s.FillWith('x');
  s.Write("\f");
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(s.Text(row), "") << row;
  EXPECT_EQ(s.Text(24), std::string(80, 'x'));
  EXPECT_EQ(s.Text(25), std::string(80, 'x'));
}

TEST(ScreenModelTest, ControlsAndGlyphs) {
  Screen g;
  g.Write("\x1B[2;1H\x03\x04\x05\x06\x18\x19\x1A\x1C\x7F\xC9\xCD\xBB");
  const std::uint8_t glyphs[] = {3, 4, 5, 6, 24, 25, 26, 28, 0x7F, 0xC9, 0xCD, 0xBB};
  for (int i = 0; i < static_cast<int>(sizeof glyphs); ++i)
    EXPECT_EQ(ModelCell(g.Model, 2, i + 1).Char, glyphs[i]) << i;

  Screen b;
  b.Write("\a\aA");
  EXPECT_EQ(b.Model.Bells, 2);
  EXPECT_EQ(b.Text(1), "A") << "BEL prints nothing";
}

TEST(ScreenModelTest, CursorVisibility) {
  Screen s;
  s.Write("\x1B[?25l");
  EXPECT_FALSE(s.Model.CursorVisible);
  s.Write("\x1B[?25h");
  EXPECT_TRUE(s.Model.CursorVisible);
  s.Write("\x1B[25l");  // without the marker it is another sequence
  EXPECT_TRUE(s.Model.CursorVisible);
}

TEST(ScreenModelTest, MalformedInputLeavesAUsableScreen) {
  const std::string_view inputs[] = {
      "\x1B[",       "\x1B[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20H",
      "\x1B[?1049h", "\x1B]0;\x9B\x9C",
      "\x1B[38;5m",  "\x1B[48;2m",
      "\x1B[=5h",    "\x1B#8",
      "\x1B[2 J",
  };
  for (std::string_view in : inputs) {
    Screen s;
    s.Write("\x1B[3;3H").Write(in).Write("\x1B[0m\x1B[4;4HZ");
    EXPECT_EQ(ModelCell(s.Model, 4, 4).Char, 'Z') << in.substr(1);
    EXPECT_EQ(s.Attr(4, 4), 0x07) << in.substr(1);
    EXPECT_EQ(s.Text(3), "") << in.substr(1);
  }
}

}  // namespace
}  // namespace marlo::platform
