// The inter-BBS standings at the size of a busy league: 10,000 players of this BBS in MARLO.USR
// and a MARLO.ISC of 100,000 entries (this BBS's 10,000 among 90,000 of other boards, one in ten,
// as the exchange merges them). Timed beside a plain read of both files (x_read; see
// file_bench_support.h):
//   - the update that copies the players into MARLO.ISC under its lock: at a game start, when one
//     player's record has changed since the last update (update_one_changed), and when every
//     player's score has changed (update_all_changed);
//   - the game start's score to beat: the score the sorted standings would put first, read from
//     the scores alone (score_to_beat);
//   - the load with its sort, as the standings screen and the bulletins use it: in memory new to
//     the process, as at a caller's first S key or the end of a visit (load_and_sort), and in the
//     memory of the last load (load_and_sort_warm).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bbs/caller_state.h"
#include "file_bench_support.h"
#include "platform/clock.h"
#include "platform/text_field.h"
#include "records/interbbs_file.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "records/visit_values.h"

namespace {

using namespace marlo;

constexpr int kLocalPlayers = 10000;
constexpr int kEntries = 100000;
constexpr const char* kBbsName = "THE BENCH BOARD";
constexpr const char* kScoresA = "MARLO.USR.A";  // the players as the exchange file has them
constexpr const char* kScoresB = "MARLO.USR.B";  // every score changed since

// Scores from a small range, so many players share theirs, as in a month of short visits.
double ScoreOf(int i, int salt) { return static_cast<double>((i * 7919 + salt) % 3000); }

records::PlayerRecord Player(int i, int salt) {
  records::PlayerRecord record;
  record.CreatedMonth = "03";
  record.Name = platform::FitField("PLAYER " + std::to_string(i), 30);
  record.Score = ScoreOf(i, salt);
  record.TotalPlays = 5;
  record.LastPlayDate = "03-09-96";
  record.PlaysToday = 1;
  return record;
}

template <typename Stream, typename Bytes>
void Put(Stream& out, const Bytes& bytes) {
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WritePlayers(const char* path, int salt) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 1; i <= kLocalPlayers; ++i) Put(out, records::EncodePlayerRecord(Player(i, salt)));
}

// Entry k (from 0) is this BBS's player k / 10 + 1 when k is a multiple of ten, else a player of
// another board; every local entry holds what MARLO.USR.A holds.
void WriteInterBbsFile() {
  std::ofstream out(records::kInterBbsFileName, std::ios::binary | std::ios::trunc);
  Put(out, records::EncodeInterBbsHeader(records::InterBbsHeader{}));
  for (int k = 0; k < kEntries; ++k) {
    records::InterBbsEntry entry;
    if (k % 10 == 0) {
      const int i = k / 10 + 1;
      entry.Bbs = kBbsName;
      entry.Name = "PLAYER " + std::to_string(i);
      entry.Score = ScoreOf(i, 0);
      entry.Date = "03-09";
      entry.Plays = "    5";
    } else {
      entry.Bbs = "BOARD " + std::to_string(k % 97);
      entry.Name = "SOMEONE " + std::to_string(k);
      entry.Score = ScoreOf(k, 1);
      entry.Date = "03-08";
      entry.Plays = "   11";
    }
    Put(out, records::EncodeInterBbsEntry(entry));
  }
}

void EnterLeague() {
  if (bench::EnterScratchDirectory("league")) {
    WritePlayers(kScoresA, 0);
    WritePlayers(kScoresB, 17);
    WriteInterBbsFile();
    std::filesystem::copy_file(kScoresA, records::kPlayerFileName);
    bench::SettleFiles({records::kPlayerFileName, records::kInterBbsFileName, kScoresA, kScoresB});
  }
  platform::ClockStartAt("1996-03-10T12:00:00");
  bbs::ResetCaller();
  bbs::Caller().BbsName = kBbsName;
  bbs::Caller().DoorVersion = " 4.4";
  records::ResetVisit();
}

// Takes the players of `path` as MARLO.USR.
void UsePlayers(const char* path) {
  std::filesystem::copy_file(path, records::kPlayerFileName,
                             std::filesystem::copy_options::overwrite_existing);
}

const std::vector<const char*> kBothFiles = {records::kPlayerFileName, records::kInterBbsFileName};

void PlainReadOfBothFiles(benchmark::State& state) {
  EnterLeague();
  std::vector<char> buffer(1 << 16);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const double start = bench::ThreadCpuSeconds();
    for (const char* path : kBothFiles) bytes += bench::PlainRead(path, buffer);
    state.SetIterationTime(bench::ThreadCpuSeconds() - start);
  }
  state.SetBytesProcessed(bytes);
}

void UpdateOneChanged(benchmark::State& state) {
  EnterLeague();
  UsePlayers(kScoresA);
  records::UpdateInterBbsFile(false);
  // Each iteration one player has one more game than at the last update, as at a game start.
  std::int16_t plays = 5;
  bench::TimeBesidePlainRead(
      state, kBothFiles, [] { records::UpdateInterBbsFile(false); },
      [&plays] {
        records::PlayerRecord record = Player(1, 0);
        record.TotalPlays = ++plays;
        std::fstream file(records::kPlayerFileName,
                          std::ios::binary | std::ios::in | std::ios::out);
        Put(file, records::EncodePlayerRecord(record));
      });
}

void UpdateAllChanged(benchmark::State& state) {
  EnterLeague();
  bool second = false;
  bench::TimeBesidePlainRead(
      state, kBothFiles, [] { records::UpdateInterBbsFile(false); },
      [&second] {
        UsePlayers((second = !second) ? kScoresB : kScoresA);
        bench::SettleFiles({records::kPlayerFileName});
      });
}

void ScoreToBeat(benchmark::State& state) {
  EnterLeague();
  UsePlayers(kScoresA);
  records::UpdateInterBbsFile(false);
  bench::TimeBesidePlainRead(state, kBothFiles,
                             [] { benchmark::DoNotOptimize(records::InterBbsTopScore()); });
}

void LoadAndSort(benchmark::State& state) {
  EnterLeague();
  UsePlayers(kScoresA);
  records::UpdateInterBbsFile(false);
  // Each load starts from a visit that holds no standings yet, as a caller's first S key does, and
  // with the memory freed since given back to the system (glibc's malloc_trim), so the memory for
  // the standings is new to the process every time, as in a door just started.
  bench::TimeBesidePlainRead(
      state, kBothFiles,
      [] {
        records::LoadInterBbsStandings();
        benchmark::DoNotOptimize(records::Visit().InterBbs.Entries.data());
      },
      [] {
        records::Visit().InterBbs = records::InterBbsStandings{};
        malloc_trim(0);
      });
}

// The later loads of one visit (the S key, the end of the visit), which find the memory of the
// last load in place.
void LoadAndSortWarm(benchmark::State& state) {
  EnterLeague();
  UsePlayers(kScoresA);
  records::UpdateInterBbsFile(false);
  bench::TimeBesidePlainRead(state, kBothFiles, [] {
    records::LoadInterBbsStandings();
    benchmark::DoNotOptimize(records::Visit().InterBbs.Entries.data());
  });
}

void Timing(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
}

BENCHMARK(PlainReadOfBothFiles)->Apply(Timing);
BENCHMARK(UpdateOneChanged)->Name("update_one_changed")->Apply(Timing);
BENCHMARK(UpdateAllChanged)->Name("update_all_changed")->Apply(Timing);
BENCHMARK(ScoreToBeat)->Name("score_to_beat")->Apply(Timing);
BENCHMARK(LoadAndSort)->Name("load_and_sort")->Apply(Timing);
BENCHMARK(LoadAndSortWarm)->Name("load_and_sort_warm")->Apply(Timing);

}  // namespace
