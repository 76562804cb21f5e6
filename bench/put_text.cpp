// Output speed: building colour sequences, rendering colour codes, and whole PutText calls on a
// headless local console, with and without a caller on a line to /dev/null.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/colour_codes.h"
#include "door/output.h"
#include "platform/console.h"

namespace {

using namespace marlo;

constexpr const char* kPrompt = " Press (%}ENTER}) to Continue ";
// A busy line of the play screen: several spans, dark and blinking ones among them.
constexpr const char* kBusy =
    "{Score:} `1234` *~vs~ ^5678^ |Deck:| @31@ %}Your turn}  *%{draw{ or `take` the ^up^ card";

void ColourSequenceBench(benchmark::State& state) {
  int fg = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(door::ColourSequence(fg & 15, fg & 7, door::kColourOn));
    ++fg;
  }
}
BENCHMARK(ColourSequenceBench);

void RenderTextBench(benchmark::State& state, const char* text, bool blink) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(door::RenderText(text, 12, 0, blink, true, door::kColourOn));
  }
}
BENCHMARK_CAPTURE(RenderTextBench, prompt, kPrompt, false);
BENCHMARK_CAPTURE(RenderTextBench, busy_line, kBusy, false);
BENCHMARK_CAPTURE(RenderTextBench, busy_line_blinking, kBusy, true);

// PutText on the headless console; with a line, the caller's copy goes to /dev/null.
void PutTextBench(benchmark::State& state, bool withLine) {
  platform::ConsoleStart(platform::LineSetting{platform::LineKind::Stdio, {}, -1, 0});
  platform::ConsoleReset();
  bbs::ResetCaller();
  bbs::CallerState& caller = bbs::Caller();
  caller.LocalMode = withLine ? 0 : 1;
  caller.LocalDisplay = -1;
  caller.AnsiTerminal = -1;
  caller.ColourMode = -1;
  int sink = -1;
  if (withLine) {
    sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    bbs::ComChooseLine(platform::ParseLineSetting("fd:" + std::to_string(sink)));
    std::int16_t status = 0;
    bbs::ComOpen(1, status, 0, 0, 0, 0, false);
  }
  int row = 1;
  for (auto _ : state) {
    door::PutText(kBusy, 7, 0, 0, 0, row, 1, 0, 0, 0, 1);
    row = row % 23 + 1;
  }
  if (withLine) {
    bbs::ComClose();
    bbs::ComChooseLine(std::nullopt);
    ::close(sink);
  }
  platform::ConsoleStop();
}
BENCHMARK_CAPTURE(PutTextBench, local, false);
BENCHMARK_CAPTURE(PutTextBench, local_and_line, true);

}  // namespace
