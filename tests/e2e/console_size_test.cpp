// The local console on sysop terminals of other sizes than 80 x 25 and through resizes, in a
// caller's visit (the caller on a line of their own, the door's standard input and output the
// sysop's terminal): the text area shows what the caller sees, placed as the terminal allows,
// with the whole status line under it; a terminal too small for it is told so; the caller's
// screen never changes for it.
#include <string>

#include <gtest/gtest.h>

#include "e2e/harness/door_wait.h"
#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/visit_fixture.h"

namespace marlo::e2e {
namespace {

class ConsoleSizeTest : public VisitTest {
 protected:
  // Starts a visit on a sysop's terminal of rows x cols and waits for the first question.
  void StartOn(int rows, int cols) {
    launch_.LocalRows = rows;
    launch_.LocalCols = cols;
    Start(7);
    ASSERT_TRUE(WaitForQuestion(Door(), Screen(), "Want Instructions?")) << Screen().Dump();
    ReadUntilQuiet(200ms);
  }

  EmulatedScreen& Local() { return Door().Local(); }

  // The sysop's terminal shows the caller's screen's rows from topRow to 23 on its rows from 1,
  // the status line's two rows under them, and nothing right of column 80 or below.
  bool ShowsTheScreenFrom(int topRow) {
    const EmulatedScreen& local = Local();
    for (int row = topRow; row <= 23; ++row) {
      for (int col = 1; col <= 80; ++col) {
        if (local.CellAt(row - topRow + 1, col) != Screen().CellAt(row, col)) return false;
      }
    }
    const int status = 24 - topRow + 1;  // the status line's first row on the terminal
    if (local.RowText(status).find(") John Doe") == std::string::npos ||
        !Shows(local, {.Top = status + 1, .Left = 60, .Text = {"HOME=Help"}}))
      return false;
    for (int row = 1; row <= local.Rows(); ++row) {
      const std::string text = local.RowText(row);
      const std::size_t from = row <= status + 1 ? 80 : 0;
      if (text.find_first_not_of(' ', from) != std::string::npos) return false;
    }
    return true;
  }

  void ExpectTheScreenFrom(int topRow) {
    EXPECT_TRUE(Door().WaitUntil([&] { return ShowsTheScreenFrom(topRow); }, 5s))
        << "sysop's terminal:\n"
        << Local().Dump() << "caller's:\n"
        << Screen().Dump();
  }
};

TEST_F(ConsoleSizeTest, At80By25TheWholeScreen) {
  StartOn(25, 80);
  ExpectTheScreenFrom(1);
}

// The status line keeps both its rows; the text area's first row is the one not shown.
TEST_F(ConsoleSizeTest, At80By24TheTextAreaMovesUpOneRowOverTheStatusLine) {
  StartOn(24, 80);
  ExpectTheScreenFrom(2);
}

TEST_F(ConsoleSizeTest, At100By30TheScreenInTheTopLeftCorner) {
  StartOn(30, 100);
  ExpectTheScreenFrom(1);
}

// Smaller than the console can draw on, larger again, and 80 x 24: each time the sysop's terminal
// is drawn afresh as it fits; the caller's line gets no byte for it.
TEST_F(ConsoleSizeTest, FollowsTheTerminalThroughResizes) {
  StartOn(25, 80);
  ExpectTheScreenFrom(1);
  const std::string callerBefore = Door().CallerBytes();

  Door().ResizeLocal(20, 60);
  EXPECT_TRUE(Door().WaitUntil(
      [&] {
        return Shows(Local(), {.Top = 1,
                               .Left = 1,
                               .Text = {"MARLO POKER: this window is 60 x 20.",
                                        "The console needs 80 x 24 or more."}});
      },
      5s))
      << Local().Dump();
  EXPECT_EQ(Local().Find("Want Instructions?"), (std::pair{0, 0})) << "no screen cut to pieces";

  Door().ResizeLocal(30, 100);
  ExpectTheScreenFrom(1);
  Door().ResizeLocal(24, 80);
  ExpectTheScreenFrom(2);

  EXPECT_EQ(Door().CallerBytes(), callerBefore);
  Key("n");  // the visit goes on
  EXPECT_TRUE(Screen().Contains(" YOUR TURN ")) << Screen().Dump();
  ExpectTheScreenFrom(2);
}

// Something else wrote over the sysop's terminal (a message from `wall`, a shell's output): the
// game's R puts it right, as it redraws the caller's table.
TEST_F(ConsoleSizeTest, RRepaintsTheSysopsTerminal) {
  StartOn(25, 80);
  Key("n");
  ASSERT_TRUE(Screen().Contains(" YOUR TURN ")) << Screen().Dump();
  ExpectTheScreenFrom(1);
  Local().FeedUtf8("\x1B[2J\x1B[5;5HBroadcast message from root\x1B[24;1Hmore text");
  Key("R");
  ExpectTheScreenFrom(1);
}

}  // namespace
}  // namespace marlo::e2e
