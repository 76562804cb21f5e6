// The standings sort over player files of growing size: the sort must stay well below quadratic
// while keeping equal scores in file order.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "records/standings.h"

namespace {

using marlo::records::LocalStandings;

// Scores from a small range, so most players share their score with others, as in a month
// where many players have only a few games behind them.
LocalStandings Players(std::int64_t count) {
  LocalStandings standings;
  standings.reserve(static_cast<std::size_t>(count));
  std::uint32_t state = 12345;
  for (std::int64_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    std::string name = "PLAYER " + std::to_string(i);
    name.resize(30, ' ');
    standings.push_back({name, static_cast<double>((state >> 16) % 2000), "03-10-96"});
  }
  return standings;
}

void BM_SortStandings(benchmark::State& state) {
  const LocalStandings players = Players(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    LocalStandings standings = players;
    state.ResumeTiming();
    marlo::records::SortStandings(standings);
    benchmark::DoNotOptimize(standings.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortStandings)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

}  // namespace
