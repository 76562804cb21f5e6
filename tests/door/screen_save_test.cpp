#include "door/screen_save.h"

#include <string>

#include "door/door_fixture.h"
#include "door/output.h"

namespace marlo::door {
namespace {

using ScreenSaveTest = DoorFixture;

TEST(ScreenRunsTest, RunsBreakAtEachChangeOfColour) {
  ScreenBuffer buffer;
  buffer.fill(platform::Cell{' ', 0x07});
  buffer[0] = {'A', 0x07};
  buffer[1] = {'B', 0x07};
  buffer[2] = {'C', 0x9E};  // blinking yellow on blue
  std::vector<ScreenRun> runs = ScreenRuns(buffer);
  ASSERT_EQ(runs.size(), 5u + 22u);
  EXPECT_EQ(runs[0], (ScreenRun{"AB", 7, 0, 0, 0}));
  EXPECT_EQ(runs[1], (ScreenRun{"C", 14, 1, 1, 0}));
  EXPECT_EQ(runs[2], (ScreenRun{"", 14, 1, 1, 0}));
  EXPECT_EQ(runs[3], (ScreenRun{" ", 7, 0, 0, 0}));
  EXPECT_EQ(runs[4], (ScreenRun{std::string(76, ' '), 7, 0, 0, 1}));
  EXPECT_EQ(runs[5], (ScreenRun{std::string(80, ' '), 7, 0, 0, 1}));
  EXPECT_EQ(runs.back(), (ScreenRun{std::string(80, ' '), 7, 0, 0, 0}));  // row 23, no line end
}

TEST_F(ScreenSaveTest, RestoreRedrawsTheTextAreaOnBothSides) {
  test::LinePeer& caller = Connect();
  PutText("yellow on blue", 14, 1, 0, 0, 2, 5, 0, 0, 0, 0);
  PutText("blinking", 12, 0, 1, 0, 10, 70, 0, 0, 0, 0);
  PutText("last row", 10, 0, 0, 0, 23, 1, 0, 0, 0, 0);
  ScreenBuffer saved;
  SaveScreen(saved);
  caller.ReadFor(50);

  ClearScreen(0);
  RestoreScreen(saved);
  for (int row = 1; row <= 23; ++row) {
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(platform::ConsoleCellAt(row, col), saved[(row - 1) * 80 + col - 1])
          << row << "," << col;
  }
  std::string shown = WithoutEscapes(caller.ReadFor(100));
  for (const char* text : {"yellow on blue", "blinking", "last row"})
    EXPECT_NE(shown.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace marlo::door
