#include "door/prompts.h"

#include <string>

#include "door/delay.h"
#include "door/door_fixture.h"
#include "door/keyboard_flush.h"

namespace marlo::door {
namespace {

using PromptsTest = DoorFixture;

TEST_F(PromptsTest, PressEnterOnRow23EndsTheLineFirst) {
  test::LinePeer& caller = Connect();
  bbs::Caller().CursorRow = 23;
  bbs::Caller().CursorCol = 40;
  caller.Write("any\r");
  PressEnter();
  std::string sent = caller.ReadFor(50);
  std::size_t lineEnd = sent.find("\r\n");
  std::size_t prompt = sent.find("\x1B[23;26f");  // " Press (ENTER) to Continue " centred
  EXPECT_LT(lineEnd, prompt);
  EXPECT_NE(WithoutEscapes(sent).find(" Press (ENTER) to Continue "), std::string::npos);
  EXPECT_EQ(WithoutEscapes(sent).find("any"), std::string::npos);
  EXPECT_EQ(bbs::Caller().CursorRow, 23);
  EXPECT_EQ(bbs::Caller().CursorCol, 1);
  EXPECT_TRUE(test::ConsoleShows({.Top = 23, .Text = {std::string(80, ' ')}}));
}

TEST_F(PromptsTest, PromptsKeepTheOutputPosition) {
  test::LinePeer& caller = Connect();
  bbs::Caller().CursorRow = 10;
  bbs::Caller().CursorCol = 5;
  caller.Write("\r");
  PressEnter();
  EXPECT_EQ(bbs::Caller().CursorRow, 10);
  EXPECT_EQ(bbs::Caller().CursorCol, 5);
  EXPECT_EQ(caller.ReadFor(50).find("\r\n"), std::string::npos);

  caller.Write("e");
  PressEnterOrExit();
  EXPECT_EQ(bbs::Caller().LastInput, "e");
  EXPECT_EQ(bbs::Caller().CursorRow, 10);
  EXPECT_EQ(bbs::Caller().CursorCol, 5);
  std::string shown = WithoutEscapes(caller.ReadFor(50));
  EXPECT_NE(shown.find(" Press (ENTER) to Continue or (E) to Exit "), std::string::npos);
}

TEST_F(PromptsTest, DelaySecondsCountsTicks) {
  struct Case {
    int Seconds;
    std::int64_t MinMs, MaxMs;
  } cases[] = {{0, 0, 0}, {1, 934, 990}, {3, 2912, 2968}, {-2, 0, 0}};
  for (const Case& c : cases) {
    std::int64_t start = platform::ClockMonotonicMs();
    DelaySeconds(c.Seconds);
    std::int64_t waited = platform::ClockMonotonicMs() - start;
    EXPECT_GE(waited, c.MinMs) << c.Seconds;
    EXPECT_LE(waited, c.MaxMs + 5) << c.Seconds;
  }
}

TEST_F(PromptsTest, FlushKeyboardDropsEveryWaitingKey) {
  platform::ConsoleFeedKeyboard("abc\x1B[A");
  FlushKeyboard();
  EXPECT_EQ(platform::ConsoleReadKey(), "");
}

}  // namespace
}  // namespace marlo::door
