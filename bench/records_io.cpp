// The player file at BBS sizes: the standings pass (with and without posting) and the game-start
// check over 1,000, 10,000 and 100,000 records, beside one plain sequential read of the same
// file, which is the floor both stand on.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bbs/caller_state.h"
#include "platform/clock.h"
#include "platform/text_field.h"
#include "records/game_start.h"
#include "records/player_record.h"
#include "records/posting_pass.h"
#include "records/visit_values.h"

namespace {

using namespace marlo;

constexpr const char* kCaller = "BENCH CALLER";

// Every benchmark runs in one scratch directory, removed at exit.
struct ScratchDirectory {
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marlo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    std::filesystem::current_path(path);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// n players of this month with scores spread out; the caller is the last record, so finding
// them visits the whole file.
void WritePlayerFile(std::int64_t n) {
  static ScratchDirectory scratch;
  std::ofstream out(records::kPlayerFileName, std::ios::binary | std::ios::trunc);
  for (std::int64_t i = 1; i <= n; ++i) {
    records::PlayerRecord record;
    record.CreatedMonth = "03";
    record.Name = platform::FitField(i == n ? kCaller : "PLAYER " + std::to_string(i), 30);
    record.Score = static_cast<double>((i * 7919) % 5000);
    record.TotalPlays = 5;
    record.LastPlayDate = "03-09-96";
    record.PlaysToday = 1;
    const records::PlayerRecordBytes bytes = records::EncodePlayerRecord(record);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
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
  WritePlayerFile(state.range(0));
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    const int fd = ::open(records::kPlayerFileName, O_RDONLY);
    std::int64_t total = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) total += got;
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) *
                          static_cast<std::int64_t>(records::kPlayerRecordSize));
}

void StandingsPassBench(benchmark::State& state, bool posting) {
  WritePlayerFile(state.range(0));
  StartVisit();
  for (auto _ : state) {
    records::StandingsPass(posting);
    benchmark::DoNotOptimize(records::Visit().Standings.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) *
                          static_cast<std::int64_t>(records::kPlayerRecordSize));
}

void GameStartCheckBench(benchmark::State& state) {
  WritePlayerFile(state.range(0));
  StartVisit();
  std::int64_t games = 0;
  for (auto _ : state) {
    // The day's count of the caller stops at 32767; start the file afresh before it gets there.
    if (++games % 30000 == 0) {
      state.PauseTiming();
      WritePlayerFile(state.range(0));
      state.ResumeTiming();
    }
    if (!records::GameStartCheck()) state.SkipWithError("daily limit reached");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) *
                          static_cast<std::int64_t>(records::kPlayerRecordSize));
}

BENCHMARK(PlainSequentialRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StandingsPassBench, read_only, false)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StandingsPassBench, posting, true)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameStartCheckBench)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
