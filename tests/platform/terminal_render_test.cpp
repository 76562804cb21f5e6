#include "platform/terminal_render.h"

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

struct FitCase {
  int Rows;
  int Cols;
  TerminalFit Fit;
};

// 25 rows and more show the whole screen from the top; 24 rows show it from row 2 (the text area
// one row up, the status line whole); fewer rows or columns are too small. A size the terminal
// does not tell is taken for 80 x 25.
TEST(TerminalFitTest, TheScreenFitsFrom80By24Up) {
  const FitCase cases[] = {
      {25, 80, {.TopRow = 1}},      {30, 100, {.TopRow = 1}},     {24, 80, {.TopRow = 2}},
      {24, 200, {.TopRow = 2}},     {23, 80, {.TooSmall = true}}, {25, 79, {.TooSmall = true}},
      {20, 60, {.TooSmall = true}}, {1, 1, {.TooSmall = true}},   {0, 0, {.TopRow = 1}},
      {0, 80, {.TopRow = 1}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(FitOnTerminal(c.Rows, c.Cols), c.Fit) << c.Cols << " x " << c.Rows;
  }
}

}  // namespace
}  // namespace marlo::platform
