// The player file at BBS sizes: the standings pass (with and without posting) and the game-start
// check over 1,000, 10,000 and 100,000 records, each beside a plain read of the same file, which
// is the floor both stand on (x_read: the work's processor time over the read's; see
// file_bench_support.h). Each file is written once, outside every timed run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "bbs/caller_state.h"
#include "file_bench_support.h"
#include "platform/clock.h"
#include "platform/text_field.h"
#include "records/game_start.h"
#include "records/player_record.h"
#include "records/posting_pass.h"
#include "records/visit_values.h"

namespace {

using namespace marlo;

constexpr const char* kCaller = "BENCH CALLER";

records::PlayerRecordBytes PlayerBytes(std::int64_t i, std::int64_t n) {
  records::PlayerRecord record;
  record.CreatedMonth = "03";
  record.Name = platform::FitField(i == n ? kCaller : "PLAYER " + std::to_string(i), 30);
  record.Score = static_cast<double>((i * 7919) % 5000);
  record.TotalPlays = 5;
  record.LastPlayDate = "03-09-96";
  record.PlaysToday = 1;
  return records::EncodePlayerRecord(record);
}

// Enters the directory of the n-player file, writing it the first time: n players of this month
// with scores spread out and many of them equal; the caller is the last record, so finding them
// visits the whole file.
void EnterPlayerFile(std::int64_t n) {
  if (!bench::EnterScratchDirectory("players-" + std::to_string(n))) return;
  std::ofstream out(records::kPlayerFileName, std::ios::binary | std::ios::trunc);
  for (std::int64_t i = 1; i <= n; ++i) {
    const records::PlayerRecordBytes bytes = PlayerBytes(i, n);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  out.close();
  bench::SettleFiles({records::kPlayerFileName});
}

// Puts the caller's record back as first written, so their count of games today starts again.
void RestoreCaller(std::int64_t n) {
  const records::PlayerRecordBytes bytes = PlayerBytes(n, n);
  const int fd = ::open(records::kPlayerFileName, O_WRONLY);
  const auto offset = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(bytes.size()));
  if (fd < 0 ||
      ::pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size())) {
    std::abort();
  }
  ::close(fd);
}

void StartVisit() {
  platform::ClockStartAt("1996-03-10T12:00:00");
  bbs::ResetCaller();
  records::ResetVisit();
  records::VisitValues& visit = records::Visit();
  visit.PlayerName = platform::FitField(kCaller, 30);
  visit.GamesAllowed = 32767;
  visit.ReplayFlag = true;  // no message count: the player file alone
}

void PlainSequentialRead(benchmark::State& state) {
  EnterPlayerFile(state.range(0));
  std::vector<char> buffer(1 << 16);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const double start = bench::ThreadCpuSeconds();
    bytes += bench::PlainRead(records::kPlayerFileName, buffer);
    state.SetIterationTime(bench::ThreadCpuSeconds() - start);
  }
  state.SetBytesProcessed(bytes);
}

void StandingsPassBench(benchmark::State& state, bool posting) {
  EnterPlayerFile(state.range(0));
  StartVisit();
  bench::TimeBesidePlainRead(state, {records::kPlayerFileName}, [posting] {
    records::StandingsPass(posting);
    benchmark::DoNotOptimize(records::Visit().Standings.data());
  });
}

void GameStartCheckBench(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  EnterPlayerFile(n);
  RestoreCaller(n);
  StartVisit();
  std::int64_t games = 0;
  bench::TimeBesidePlainRead(
      state, {records::kPlayerFileName},
      [&state] {
        if (!records::GameStartCheck()) state.SkipWithError("daily limit reached");
      },
      [&games, n] {
        // The caller's count of games today stops at 32767.
        if (++games % 30000 == 0) RestoreCaller(n);
      });
}

// Enough iterations at every size for a stable median: at least a second of timed work.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)
      ->Arg(10000)
      ->Arg(100000)
      ->Unit(benchmark::kMicrosecond)
      ->UseManualTime()
      ->MinTime(1.0);
}

BENCHMARK(PlainSequentialRead)->Apply(Sizes);
BENCHMARK_CAPTURE(StandingsPassBench, read_only, false)->Apply(Sizes);
BENCHMARK_CAPTURE(StandingsPassBench, posting, true)->Apply(Sizes);
BENCHMARK(GameStartCheckBench)->Apply(Sizes);

}  // namespace
