#include "door/output.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "platform/console.h"
#include "support/console_screen.h"
#include "support/process_state.h"

namespace marlo::door {
namespace {

// The colours these screens are checked in: r light red, f blinking white.
const test::ColourLegend kOutputColours = {{'r', {12, 0}}, {'f', {15, 0, true}}};

// The caller sits at the far end of a packet socket given to the line as fd:N, so every write
// the line makes arrives as one packet: Sends() shows how the bytes were grouped, not just
// which bytes came.
class OutputTest : public marlo::test::ProcessStateTest {
 protected:
  void SetUp() override {
    bbs::CallerState& caller = bbs::Caller();
    caller.LocalMode = 0;
    caller.LocalDisplay = -1;
    caller.AnsiTerminal = -1;
    caller.ColourMode = -1;
    caller.LastInput = "Y";
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
    door_ = ends[0];
    far_ = ends[1];
    bbs::ComChooseLine(platform::ParseLineSetting("fd:" + std::to_string(door_)));
    std::int16_t status = 0;
    bbs::ComOpen(1, status, 0, 0, 0, 0, false);
  }
  void TearDown() override {
    bbs::ComClose();
    ::close(door_);
    ::close(far_);
  }

  std::vector<std::string> Sends() const {
    std::vector<std::string> sends;
    char packet[4096];
    for (;;) {
      ssize_t n = ::recv(far_, packet, sizeof packet, MSG_DONTWAIT);
      if (n <= 0) return sends;
      sends.emplace_back(packet, static_cast<std::size_t>(n));
    }
  }

  static void ExpectPosition(int row, int col) {
    EXPECT_EQ(bbs::Caller().CursorRow, row);
    EXPECT_EQ(bbs::Caller().CursorCol, col);
  }

  int door_ = -1;
  int far_ = -1;
};

using Sent = std::vector<std::string>;

TEST_F(OutputTest, CodedCentredTextReachesBothSides) {
  PutText(" Press (%}ENTER}) to Continue ", 12, 0, 0, 0, 23, 1, 0, 1, 0, 1);

  EXPECT_EQ(Sends(), Sent{"\x1B[23;26f\x1B[1;31;40m Press (\x1B[0m\x1B[1;37;40m\x1B[5;37;40mENTER"
                          "\x1B[0m\x1B[1;31;40m) to Continue \x1B[0m"});
  ExpectPosition(23, 53);
  // clang-format off
  EXPECT_TRUE(test::ConsoleShows({
      .Top = 23,
      .Left = 26,
      .Text = {" Press (ENTER) to Continue "},
      .Colours = {" r      f    r"},
      .Legend = kOutputColours}));
  // clang-format on
  EXPECT_EQ(platform::ConsoleAttr(), 0x0F) << "the local colour is set back to white on black";
}

TEST_F(OutputTest, PutTextPositionsCasesAndSendsOnce) {
  const std::string x80(80, 'x');
  const std::string x81(81, 'x');
  struct Case {
    const char* Name;
    int Ansi, Colour, StartRow, StartCol;
    std::string Text;
    int Fg, Blink, Beep, Row, Col, Newline, Centre, CaseMode, Codes;
    std::string Sent;
    int EndRow, EndCol;
  } cases[] = {
      {"without colour: position, text, reset", -1, 0, 1, 1, "Hi", 12, 0, 0, 5, 10, 0, 0, 0, 0,
       "\x1B[5;10fHi\x1B[0m", 5, 12},
      {"without ANSI: the plain text, even with a position", 0, -1, 1, 1, "@Hi@", 12, 0, 0, 5, 10,
       0, 0, 0, 1, "Hi", 5, 12},
      {"row 24 and column 95 are brought into the text area", -1, 0, 1, 1, "x", 7, 0, 0, 24, 95, 0,
       0, 0, 0, "\x1B[23;80fx\x1B[0m", 23, 80},
      {"row and column 0 continue at the output position", -1, 0, 7, 33, "x", 7, 0, 0, 0, 0, 0, 0,
       0, 0, "\x1B[7;33fx\x1B[0m", 7, 34},
      {"a text past column 80 leaves the column at 80", -1, 0, 1, 75, "1234567890", 7, 0, 0, 0, 0,
       0, 0, 0, 0, "\x1B[1;75f1234567890\x1B[0m", 1, 80},
      {"centring starts at half the spare columns", -1, 0, 1, 1, "12345678901234567890", 7, 0, 0, 2,
       0, 0, 1, 0, 0, "\x1B[2;30f12345678901234567890\x1B[0m", 2, 50},
      {"a centred 80-character text starts at column 1", -1, 0, 1, 1, x80, 7, 0, 0, 4, 9, 0, 1, 0,
       0, "\x1B[4;1f" + x80 + "\x1B[0m", 4, 80},
      {"an 81-character text is not centred", -1, 0, 1, 1, x81, 7, 0, 0, 4, 9, 0, 1, 0, 0,
       "\x1B[4;9f" + x81 + "\x1B[0m", 4, 80},
      {"centring 2 is no centring", -1, 0, 1, 1, "x", 7, 0, 0, 4, 9, 0, 2, 0, 0,
       "\x1B[4;9fx\x1B[0m", 4, 10},
      {"upper case touches A to Z only", -1, 0, 1, 1, "MiXed 1\x82", 7, 0, 0, 1, 1, 0, 0, 1, 0,
       "\x1B[1;1fMIXED 1\x82\x1B[0m", 1, 9},
      {"lower case", -1, 0, 1, 1, "MiXed", 7, 0, 0, 1, 1, 0, 0, -1, 0, "\x1B[1;1fmixed\x1B[0m", 1,
       6},
      {"a bell follows the text", -1, 0, 1, 1, "x", 7, 0, 1, 1, 1, 0, 0, 0, 0,
       "\x1B[1;1fx\x1B[0m\a", 1, 2},
      {"the line end goes out with the text", -1, 0, 5, 1, "x", 7, 0, 1, 0, 0, 1, 0, 0, 0,
       "\x1B[5;1fx\x1B[0m\a\r\n", 6, 1},
      {"a blinking bright colour is sent twice", -1, -1, 1, 1, "x", 14, 1, 0, 1, 1, 0, 0, 0, 0,
       "\x1B[1;1f\x1B[1;33;40m\x1B[5;33;40mx\x1B[0m", 1, 2},
      {"a prefixed code character without a twin", -1, -1, 1, 1, "%@x", 7, 0, 0, 1, 1, 0, 0, 0, 1,
       "\x1B[1;1f\x1B[0;37;40m%@x\x1B[0m", 1, 2},
  };
  for (const Case& c : cases) {
    bbs::CallerState& caller = bbs::Caller();
    caller.AnsiTerminal = static_cast<std::int16_t>(c.Ansi);
    caller.ColourMode = static_cast<std::int16_t>(c.Colour);
    caller.CursorRow = static_cast<std::int16_t>(c.StartRow);
    caller.CursorCol = static_cast<std::int16_t>(c.StartCol);
    PutText(c.Text, c.Fg, 0, c.Blink, c.Beep, c.Row, c.Col, c.Newline, c.Centre, c.CaseMode,
            c.Codes);
    EXPECT_EQ(Sends(), Sent{c.Sent}) << c.Name;
    EXPECT_EQ(caller.CursorRow, c.EndRow) << c.Name;
    EXPECT_EQ(caller.CursorCol, c.EndCol) << c.Name;
  }
}

// The named forms reach the positional form setting for setting: each sends what its positional
// call sends and leaves the same output position.
TEST_F(OutputTest, NamedFormsSendWhatThePositionalFormSends) {
  struct Case {
    const char* Name;
    void (*Named)();
    void (*Positional)();
  } cases[] = {
      {"bell", [] { RingBell(); }, [] { PutText("", 15, 0, 0, 1, 0, 0, 0, 0, 0, 0); }},
      {"move", [] { MoveOutputTo(7, 9); }, [] { PutText("", 15, 0, 0, 0, 7, 9, 0, 0, 0, 0); }},
      {"every setting",
       [] {
         PutText("%^hi^ you", 12,
                 {.Background = 1,
                  .Blink = true,
                  .Beep = true,
                  .Row = 5,
                  .Col = 3,
                  .NewLine = true,
                  .Centre = true,
                  .CaseMode = 1,
                  .Codes = true});
       },
       [] { PutText("%^hi^ you", 12, 1, 1, 1, 5, 3, 1, 1, 1, 1); }},
      {"lower case at a row", [] { PutText("MiXed", 3, {.Row = 4, .CaseMode = -1}); },
       [] { PutText("MiXed", 3, 0, 0, 0, 4, 0, 0, 0, -1, 0); }},
  };
  for (const Case& c : cases) {
    bbs::Caller().CursorRow = 10;
    bbs::Caller().CursorCol = 12;
    c.Positional();
    const Sent expected = Sends();
    ASSERT_FALSE(expected.empty()) << c.Name;
    const int row = bbs::Caller().CursorRow, col = bbs::Caller().CursorCol;
    bbs::Caller().CursorRow = 10;
    bbs::Caller().CursorCol = 12;
    c.Named();
    EXPECT_EQ(Sends(), expected) << c.Name;
    EXPECT_EQ(bbs::Caller().CursorRow, row) << c.Name;
    EXPECT_EQ(bbs::Caller().CursorCol, col) << c.Name;
  }
}

TEST_F(OutputTest, EachSideGetsOutputOnlyWhileInUse) {
  struct Case {
    int LocalMode, LocalDisplay;
    bool Sent, Shown;
  } cases[] = {
      {0, -1, true, true}, {1, -1, false, true}, {0, 0, true, false}, {1, 0, false, false}};
  for (const Case& c : cases) {
    platform::ConsoleReset();
    bbs::Caller().LocalMode = static_cast<std::int16_t>(c.LocalMode);
    bbs::Caller().LocalDisplay = static_cast<std::int16_t>(c.LocalDisplay);
    PutText("beep", 7, 0, 0, 1, 3, 1, 1, 0, 0, 0);
    NewLines(2);
    ClearToEol(3, 3, 0);
    const std::string where = "LocalMode " + std::to_string(c.LocalMode) + ", LocalDisplay " +
                              std::to_string(c.LocalDisplay);
    EXPECT_EQ(Sends().empty(), !c.Sent) << where;
    EXPECT_TRUE(test::ConsoleShows({.Top = 3, .Text = {c.Shown ? "be  " : "    "}})) << where;
  }
}

TEST_F(OutputTest, NewLinesSendsOneStringAndScrollsAtRow23) {
  struct Case {
    int StartRow;
    const char* LastInput;
    int Count;
    Sent Expected;
    int EndRow, EndCol;
  } cases[] = {
      {22, "Y", 3, {"\r\n\r\n\r\n\r\n\r\n"}, 23, 1},  // the last two twice
      {22, "\r", 3, {"\r\n\r\n\r\n"}, 23, 1},         // after a bare Enter only once
      {5, "Y", 1, {"\r\n"}, 6, 1},
      {5, "Y", 0, {}, 5, 40},
      {5, "Y", -2, {}, 5, 40},
  };
  for (const Case& c : cases) {
    bbs::CallerState& caller = bbs::Caller();
    caller.CursorRow = static_cast<std::int16_t>(c.StartRow);
    caller.CursorCol = 40;
    caller.LastInput = c.LastInput;
    NewLines(c.Count);
    EXPECT_EQ(Sends(), c.Expected) << c.StartRow << " + " << c.Count;
    ExpectPosition(c.EndRow, c.EndCol);
  }
}

TEST_F(OutputTest, NewLinesMovesTheLocalCursorAndScrollsTheTextAreaOnly) {
  PutText("top", 7, 0, 0, 0, 1, 1, 0, 0, 0, 0);
  platform::ConsoleSetWindow(1, 25);
  platform::ConsoleGotoXY(24, 1);
  platform::ConsoleWrite("status");
  platform::ConsoleSetWindow(1, 23);
  PutText("bottom", 7, 0, 0, 0, 23, 1, 0, 0, 0, 0);

  NewLines(1);

  EXPECT_TRUE(test::ConsoleShows({.Top = 22, .Text = {"bottom"}}));
  EXPECT_TRUE(test::ConsoleShows({.Top = 1, .Text = {"   "}})) << "row 1 scrolled away";
  EXPECT_TRUE(test::ConsoleShows({.Top = 24, .Text = {"status"}}));
  EXPECT_EQ(platform::ConsoleCursorRow(), 23);
  EXPECT_EQ(platform::ConsoleCursorCol(), 1);
}

TEST_F(OutputTest, ClearScreenClearsInTheReducedBackground) {
  struct Case {
    int Bg, Ansi, Colour;
    const char* Sent;
    int LocalBg;
  } cases[] = {
      {20, -1, -1, "\x1B[1;37;41m\x1B[2J", 4},  // 20 is red
      {9, -1, -1, "\x1B[1;37;44m\x1B[2J", 1},
      {31, -1, -1, "\x1B[1;37;47m\x1B[2J", 7},
      {32, -1, -1, "\x1B[1;37;40m\x1B[2J", 0},
      {3, -1, 0, "\x1B[1;37;40m\x1B[2J", 0},  // without colour, black
      {3, 0, -1, "\f", 3},                    // a terminal without ANSI gets a form feed
  };
  for (const Case& c : cases) {
    bbs::CallerState& caller = bbs::Caller();
    caller.AnsiTerminal = static_cast<std::int16_t>(c.Ansi);
    caller.ColourMode = static_cast<std::int16_t>(c.Colour);
    caller.CursorRow = 9;
    caller.CursorCol = 9;
    platform::ConsoleGotoXY(10, 10);
    platform::ConsoleWrite("x");

    ClearScreen(c.Bg);

    EXPECT_EQ(Sends(), Sent{c.Sent}) << c.Bg;
    ExpectPosition(1, 1);
    EXPECT_TRUE(test::ConsoleShows({.Top = 10, .Left = 10, .Text = {" "}})) << c.Bg;
    EXPECT_EQ(test::LocalConsole(10, 10).Bg, c.LocalBg) << c.Bg;
  }
}

TEST_F(OutputTest, ClearToEolClearsTheRestOfTheRowOnBothSides) {
  PutText(std::string(80, 'a'), 7, 0, 0, 0, 5, 1, 0, 0, 0, 0);
  Sends();

  ClearToEol(5, 10, 1);

  EXPECT_EQ(Sends(), (Sent{"\x1B[5;10f\x1B[0;30;40m\x1B[0m", "\x1B[1;37;44m\x1B[0K",
                           "\x1B[5;10f\x1B[0;30;40m\x1B[0m"}));
  ExpectPosition(5, 10);
  // The row blank from column 10 to its end.
  EXPECT_TRUE(test::ConsoleShows({.Top = 5, .Text = {"aaaaaaaaa" + std::string(71, ' ')}}));
  EXPECT_EQ(test::LocalConsole(5, 80).Bg, 1) << "blue";
  EXPECT_EQ(platform::ConsoleCursorRow(), 5);
  EXPECT_EQ(platform::ConsoleCursorCol(), 10);
}

TEST_F(OutputTest, ClearToEolOutsideTheTextAreaDoesNothing) {
  PutText(std::string(80, 'a'), 7, 0, 0, 0, 23, 1, 0, 0, 0, 0);
  Sends();
  const platform::ScreenCells before = platform::ConsoleSnapshot();
  const int positions[][2] = {{24, 1}, {0, 5}, {5, 0}, {5, 81}};
  for (const auto& at : positions) {
    ClearToEol(at[0], at[1], 0);
    EXPECT_TRUE(Sends().empty()) << at[0] << "," << at[1];
    EXPECT_EQ(platform::ConsoleSnapshot(), before) << at[0] << "," << at[1];
    ExpectPosition(23, 80);
  }
}

}  // namespace
}  // namespace marlo::door
