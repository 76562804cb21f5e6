// The local console's interpreter and cell model over a screenful of the door's typical output
// (positioned, coloured texts, box lines, cards), and its drawing on a UTF-8 terminal.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/screen_model.h"
#include "platform/terminal_render.h"

namespace {

using namespace marlo::platform;

// 23 rows of three coloured, positioned pieces each, as the door's output routine sends them.
std::string Screenful() {
  std::string s = "\x1B[1;37;40m\x1B[2J";
  const char* colours[] = {"[1;33;44m", "[0;37;41m", "[1;36;40m", "[5;31;40m"};
  for (int row = 1; row <= 23; ++row) {
    for (int piece = 0; piece < 3; ++piece) {
      s += "\x1B[" + std::to_string(row) + ";" + std::to_string(1 + piece * 26) + "f";
      s += std::string("\x1B") + colours[(row + piece) % 4];
      s += piece == 1 ? "\xBA A \x03  K \x06  7 \x04  2 \x05 \xBA" : " Player score:  1,234   ";
      s += "\x1B[0m";
    }
  }
  return s;
}

void BM_InterpretScreenful(benchmark::State& state) {
  const std::string bytes = Screenful();
  ScreenModel model;
  AnsiParser parser;
  for (auto _ : state) {
    ModelWrite(model, parser, bytes);
    benchmark::DoNotOptimize(model.Cells.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_InterpretScreenful);

// A whole screen drawn on a terminal that shows nothing known (start, resume).
void BM_DrawWholeScreen(benchmark::State& state) {
  ScreenModel model;
  AnsiParser parser;
  ModelWrite(model, parser, Screenful());
  std::string out;
  for (auto _ : state) {
    DrawnScreen drawn;
    out.clear();
    RenderScreen(drawn, model, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DrawWholeScreen);

// One coloured text changed on a drawn screen: what each output call costs.
void BM_DrawOneChange(benchmark::State& state) {
  ScreenModel model;
  AnsiParser parser;
  ModelWrite(model, parser, Screenful());
  DrawnScreen drawn;
  std::string out;
  RenderScreen(drawn, model, out);
  int n = 0;
  for (auto _ : state) {
    ModelWrite(model, parser,
               (++n & 1) ? "\x1B[12;30f\x1B[1;32;40mYour move\x1B[0m"
                         : "\x1B[12;30f\x1B[1;31;40mYour turn\x1B[0m");
    out.clear();
    RenderScreen(drawn, model, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DrawOneChange);

}  // namespace
