#include "platform/console.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/console_screen.h"
#include "support/process_state.h"

namespace marlo::platform {
namespace {

// These run headless: a unit test must not take over the terminal it was started from. The
// drawn console is tested over a pseudo-terminal in the whole-program tests.
class ConsoleTest : public marlo::test::ProcessStateTest {
 protected:
  void SetUp() override {
    ConsoleStart(LineSetting{LineKind::Stdio, {}, -1, 0});
    ConsoleReset();
  }
  // The row's text without the blanks at its end.
  static std::string Row(int row) {
    const std::string out = marlo::test::TextAt(marlo::test::LocalConsole, row, 1, kScreenCols);
    return out.substr(0, out.find_last_not_of(' ') + 1);
  }
};

TEST_F(ConsoleTest, HeadlessWithoutATerminalOfItsOwn) {
  EXPECT_FALSE(ConsoleIsDrawn());
  EXPECT_EQ(ConsoleKeyboardFd(), -1);
  EXPECT_EQ(ConsoleReadKey(), "");
  ConsoleStop();
  ConsoleStop();  // idempotent
  ConsoleWrite("\x1B[2;3Hkept");
  EXPECT_EQ(Row(2), "  kept") << "the model is kept after the terminal is given back";
}

TEST_F(ConsoleTest, WritesThroughTheInterpreterAndReadsCellsBack) {
  ConsoleWrite("\x1B[5;10H\x1B[1;33;44mHi\x1B[0m");
  EXPECT_EQ(ConsoleCellAt(5, 10), (Cell{'H', 0x1E}));
  EXPECT_EQ(ConsoleCellAt(5, 11), (Cell{'i', 0x1E}));
  EXPECT_EQ(ConsoleCursorRow(), 5);
  EXPECT_EQ(ConsoleCursorCol(), 12);
  EXPECT_EQ(ConsoleSnapshot()[4 * 80 + 9].Char, 'H');
  EXPECT_NE(ConsoleDump().find("Hi"), std::string::npos);
}

TEST_F(ConsoleTest, ColoursAndBlinkingForegrounds) {
  struct Case {
    int Fg, Bg;
    std::uint8_t Attr;
  } cases[] = {{15, 0, 0x0F}, {0, 7, 0x70}, {14, 4, 0x4E}, {16, 7, 0xF0}, {27, 1, 0x9B}};
  for (const Case& c : cases) {
    ConsoleSetColour(c.Fg, c.Bg);
    EXPECT_EQ(ConsoleAttr(), c.Attr) << c.Fg << " on " << c.Bg;
    ConsoleGotoXY(1, 1);
    ConsoleWrite("x");
    EXPECT_EQ(ConsoleCellAt(1, 1).Attr, c.Attr);
  }
}

TEST_F(ConsoleTest, CellsOutsideTheScreen) {
  ConsolePutCell(3, 4, Cell{0xB3, 0x1F});
  EXPECT_EQ(ConsoleCellAt(3, 4), (Cell{0xB3, 0x1F}));
  const ScreenCells before = ConsoleSnapshot();
  ConsolePutCell(0, 1, Cell{'x', 0x1F});
  ConsolePutCell(26, 1, Cell{'x', 0x1F});
  ConsolePutCell(1, 81, Cell{'x', 0x1F});
  EXPECT_EQ(ConsoleSnapshot(), before);
  EXPECT_EQ(ConsoleCellAt(0, 0), Cell{});
  ConsoleGotoXY(40, -3);
  EXPECT_EQ(ConsoleCursorRow(), 25);
  EXPECT_EQ(ConsoleCursorCol(), 1);
}

TEST_F(ConsoleTest, WindowClearsAndScrollsAlone) {
  ConsoleSetWindow(1, 25);
  for (int row = 1; row <= 25; ++row) ConsolePutCell(row, 1, Cell{'x', 0x07});
  ConsoleSetWindow(1, 23);
  ConsoleSetColour(7, 4);
  ConsoleClearWindow();
  EXPECT_EQ(Row(23), "");
  EXPECT_EQ(ConsoleCellAt(23, 80).Attr, 0x47);
  EXPECT_EQ(Row(24), "x");
  EXPECT_EQ(ConsoleCursorRow(), 1);

  ConsoleWrite("top");
  ConsoleGotoXY(23, 5);
  ConsoleNewLine();
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(24), "x");
  EXPECT_EQ(ConsoleCursorRow(), 23);
  EXPECT_EQ(ConsoleCursorCol(), 1);

  ConsoleSetWindow(1, 25);
  ConsoleGotoXY(25, 1);
  ConsoleNewLine();
  EXPECT_EQ(Row(23), "x") << "with the whole screen open, the status rows scroll too";
}

TEST_F(ConsoleTest, KeysFromTheKeyboard) {
  ConsoleFeedKeyboard("a\x1B[A\x1BOR\x7F\x1B[24~\x1Bn");
  const std::string expected[] = {"a", std::string("\0H", 2), std::string("\0=", 2), "\b",
                                  std::string("\0\x31", 2)};
  for (const std::string& key : expected) EXPECT_EQ(ConsoleReadKey(), key);
  EXPECT_EQ(ConsoleReadKey(), "");
  EXPECT_EQ(ConsoleKeyPendingMs(), -1);

  ConsoleFeedKeyboard("xy");
  EXPECT_EQ(ConsoleKeyPendingMs(), 0);
  ConsoleFlushKeys();
  EXPECT_EQ(ConsoleReadKey(), "");
}

TEST_F(ConsoleTest, ALoneEscapeIsSettledAfterItsTime) {
  ASSERT_TRUE(ClockStartAt("2024-05-01T12:00:00"));
  ConsoleFeedKeyboard("\x1B");
  EXPECT_EQ(ConsoleReadKey(), "");
  const int wait = ConsoleKeyPendingMs();
  EXPECT_GT(wait, 0);
  EXPECT_LE(wait, 50);
  ClockWaitTicks(2);  // at least one whole tick (55 ms) on the simulated clock
  EXPECT_EQ(ConsoleKeyPendingMs(), 0);
  EXPECT_EQ(ConsoleReadKey(), "\x1B");
  EXPECT_EQ(ConsoleKeyPendingMs(), -1);

  // The rest of a sequence arriving in time makes it one key.
  ConsoleFeedKeyboard("\x1B[");
  EXPECT_EQ(ConsoleReadKey(), "");
  ConsoleFeedKeyboard("D");
  EXPECT_EQ(ConsoleReadKey(), std::string("\0K", 2));
}

}  // namespace
}  // namespace marlo::platform
