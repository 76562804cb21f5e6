// The screen comparison that layout tests rely on: a difference in a character or a checked
// colour fails and shows both blocks, an unchecked colour does not, and a block that does not fit
// the screen or names a colour the legend lacks is a fault of the test.
#include <string>

#include <gtest/gtest.h>

#include "support/screen_rows.h"

namespace marlo::test {
namespace {

// A 3 x 6 screen: "ab♥cd" in grey on black on row 2, the ♥ (code 3) red on blue and blinking.
SeenCell SmallScreen(int row, int col) {
  const std::string text = "ab?cd ";
  if (row != 2) return {};
  if (col == 3) return {3, 4, 1, true};
  return {text[static_cast<std::size_t>(col - 1)], 7, 0, false};
}

TEST(ScreenRowsTest, ComparesTextAndCheckedColoursOnly) {
  const ColourLegend legend = {{'w', {7, 0}}, {'r', {4, 1, true}}, {'y', {14, 0}}};
  struct Case {
    const char* Name;
    ScreenRows Expected;
    bool Same;
    const char* Shown;  // part of the message on a difference
  } cases[] = {
      {"text and colours",
       {.Top = 2, .Text = {"ab♥cd"}, .Colours = {"wwrww"}, .Legend = legend},
       true,
       ""},
      {"colours unchecked", {.Top = 2, .Left = 2, .Text = {"b♥c"}}, true, ""},
      {"a colour left out",
       {.Top = 2, .Text = {"ab♥"}, .Colours = {"w r"}, .Legend = legend},
       true,
       ""},
      {"rows of blanks", {.Top = 1, .Text = {"      ", "ab♥cd ", "      "}}, true, ""},
      {"a character differs", {.Top = 2, .Text = {"ab♦cd"}}, false, "  2 |ab♥cd|\n    |  ^  "},
      {"a colour differs",
       {.Top = 2, .Text = {"ab"}, .Colours = {"wy"}, .Legend = legend},
       false,
       "    |wy\n"},
      {"a row differs", {.Top = 1, .Text = {"      ", "ab♥cd!"}}, false, "ab♥cd!"},
      {"off the screen", {.Top = 3, .Left = 2, .Text = {"     ", " "}}, false, "not all on"},
      {"letter not in the legend",
       {.Top = 2, .Text = {"a"}, .Colours = {"x"}, .Legend = legend},
       false,
       "'x'"},
      {"not a PC character", {.Top = 2, .Text = {"€"}}, false, "not code page 437"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ::testing::AssertionResult result = ScreenShows(SmallScreen, 3, 6, c.Expected);
    EXPECT_EQ(static_cast<bool>(result), c.Same) << result.message();
    EXPECT_NE(std::string(result.message()).find(c.Shown), std::string::npos) << result.message();
  }
}

}  // namespace
}  // namespace marlo::test
