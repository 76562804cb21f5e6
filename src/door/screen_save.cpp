#include "door/screen_save.h"

#include "door/output.h"

namespace marlo::door {
namespace {

struct Colours {
  int Fg, Bg, Blink;
  friend bool operator==(const Colours&, const Colours&) = default;
};

Colours ColoursOf(const platform::Cell& cell) {
  return {cell.Attr & 0x0F, (cell.Attr >> 4) & 0x07, (cell.Attr >> 7) & 0x01};
}

}  // namespace

void SaveScreen(ScreenBuffer& buffer) { buffer = platform::ConsoleSnapshot(); }

std::vector<ScreenRun> ScreenRuns(const ScreenBuffer& buffer) {
  std::vector<ScreenRun> runs;
  std::string run;
  Colours previous = ColoursOf(buffer[0]);
  for (int row = 1; row <= platform::kTextRows; ++row) {
    for (int col = 1; col <= platform::kScreenCols; ++col) {
      const platform::Cell& cell = buffer[(row - 1) * platform::kScreenCols + (col - 1)];
      Colours colours = ColoursOf(cell);
      char ch = static_cast<char>(cell.Char);
      if (colours == previous) {
        run += ch;
      } else {
        runs.push_back({run, previous.Fg, previous.Bg, previous.Blink, 0});
        runs.push_back({std::string(1, ch), colours.Fg, colours.Bg, colours.Blink, 0});
        run.clear();
      }
      previous = colours;
    }
    runs.push_back(
        {run, previous.Fg, previous.Bg, previous.Blink, row < platform::kTextRows ? 1 : 0});
    run.clear();
  }
  return runs;
}

void RestoreScreen(const ScreenBuffer& buffer) {
  ClearScreen(0);
  for (const ScreenRun& r : ScreenRuns(buffer))
    PutText(r.Text, r.Fg, {.Background = r.Bg, .Blink = r.Blink != 0, .NewLine = r.NewLine != 0});
}

}  // namespace marlo::door
