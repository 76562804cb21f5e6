#include "door/draw_box.h"

#include <string>
#include <vector>

#include "door/door_fixture.h"
#include "door/output.h"

namespace marlo::door {
namespace {

using DrawBoxTest = DoorFixture;

TEST(BoxCharactersTest, Styles) {
  struct Case {
    int Style;
    const char* Chars;  // top left, top right, bottom left, bottom right, vertical, horizontal
  } cases[] = {{1, "\xDA\xBF\xC0\xD9\xB3\xC4"},
               {2, "\xC9\xBB\xC8\xBC\xBA\xCD"},
               {3, "\xD6\xB7\xD3\xBD\xBA\xC4"},
               {4, "\xD5\xB8\xD4\xBE\xB3\xCD"},
               {0, "      "},
               {7, "      "}};
  for (const Case& c : cases) {
    std::array<char, 6> chars = BoxCharacters(c.Style);
    EXPECT_EQ(std::string(chars.begin(), chars.end()), c.Chars) << c.Style;
  }
}

TEST_F(DrawBoxTest, DoubleFrameFilledWithAShade) {
  DrawBox(5, 24, 18, 54, 2, 7, 1, 1, 4, 176, -1, "", 0, 0);
  // The frame's left and right sides with the shade inside them, 29 wide: the frame in grey on
  // blue (f), the shade in blue on red (s); nothing right of the frame.
  const test::ColourLegend legend = {{'f', {7, 1}}, {'s', {1, 4}}};
  std::vector<std::string> left = {"╔═"}, leftColours = {"ff"};
  std::vector<std::string> right = {"═╗ "}, rightColours = {"ff"};
  for (int row = 6; row <= 17; ++row) {
    left.push_back("║░");
    leftColours.push_back("fs");
    right.push_back("░║");
    rightColours.push_back("sf");
  }
  left.push_back("╚");
  leftColours.push_back("f");
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 5, .Left = 24, .Text = left, .Colours = leftColours, .Legend = legend}));
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 5, .Left = 53, .Text = right, .Colours = rightColours, .Legend = legend}));
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 18, .Left = 54, .Text = {"╝"}, .Colours = {"f"}, .Legend = legend}));
  EXPECT_EQ(platform::ConsoleAttr(), 0x41);
}

TEST_F(DrawBoxTest, WithoutFillColoursTheInsideKeepsWhatWasThere) {
  test::LinePeer& caller = Connect();
  PutText("keep", 14, 0, 0, 0, 7, 30, 0, 0, 0, 0);
  caller.ReadFor(50);
  DrawBox(5, 24, 9, 54, 1, 15, 0, 0, 0, 176, -1, "", 0, 0);
  EXPECT_TRUE(test::ConsoleShows({.Top = 7, .Left = 24, .Text = {"│     keep"}}));
  // Top, bottom and two sides per inside row, each one positioned piece for the caller.
  EXPECT_EQ(Count(caller.ReadFor(50), "\x1B[0m"), 2 + 2 * 3);
}

// The named form draws what the positional form draws, on both sides.
TEST_F(DrawBoxTest, NamedFormDrawsWhatThePositionalFormDraws) {
  test::LinePeer& caller = Connect();
  DrawBox(9, 16, 15, 64, 2, 14, 1, 1, 1, 176, -1, "", 0, 0);
  const std::string positionalSent = caller.ReadFor(50);
  const platform::ScreenCells positionalScreen = platform::ConsoleSnapshot();
  ASSERT_TRUE(test::ConsoleShows({.Top = 9, .Left = 16, .Text = {"╔"}}));

  platform::ConsoleReset();
  DrawBox({.Top = 9,
           .Left = 16,
           .Bottom = 15,
           .Right = 64,
           .Style = kFrameDouble,
           .BorderFg = 14,
           .BorderBg = 1,
           .FillFg = 1,
           .FillBg = 1,
           .FillChar = kLightShade});
  EXPECT_EQ(caller.ReadFor(50), positionalSent);
  EXPECT_TRUE(platform::ConsoleSnapshot() == positionalScreen);
}

}  // namespace
}  // namespace marlo::door
