// The league's import at the size of a large league: 100 BBSes of 1,000 players each taken into
// a MARLO.ISC of 100,000 entries (every BBS's entries replaced by its packet's, MARLO.T10
// written), beside one plain read of the same files, which is the floor the import stands on. The
// files are written once, flushed and read once before anything is timed (file_bench_support.h).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bbs/caller_state.h"
#include "file_bench_support.h"
#include "platform/clock.h"
#include "records/interbbs_record.h"
#include "sysop/door_setup.h"
#include "sysop/exchange.h"
#include "sysop/league_packet.h"
#include "sysop/league_state.h"

namespace {

using namespace marlo;

constexpr int kBbses = 100;
constexpr int kPlayers = 1000;

struct League {
  League() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marlo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    std::filesystem::current_path(path);
    platform::ClockStartAt("1996-03-10T12:00:00");

    std::vector<std::string> lines = {"DOOR.SYS", "Board Here", "Jane", "Sysop"};
    lines.resize(37, "0");
    setup = sysop::ParseDoorSetup(lines);

    auto entry = [](int bbs, int player, double score) {
      records::InterBbsEntry e;
      e.Bbs = "Board " + std::to_string(bbs);
      e.Name = "PLAYER " + std::to_string(player);
      e.Score = score;
      e.Date = "03-09";
      e.Plays = "    5";
      return e;
    };
    std::ofstream isc(records::kInterBbsFileName, std::ios::binary);
    const records::InterBbsRecordBytes header = records::EncodeInterBbsHeader({});
    isc.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (int b = 0; b < kBbses; ++b) {
      sysop::LeaguePacket packet{"Board " + std::to_string(b), "19960310010000", 1, {}, {}};
      for (int p = 0; p < kPlayers; ++p) {
        const records::InterBbsRecordBytes old = records::EncodeInterBbsEntry(entry(b, p, p));
        isc.write(reinterpret_cast<const char*>(old.data()), old.size());
        packet.Entries.push_back(entry(b, p, (p * 7919) % 5000));
      }
      const std::vector<platform::Byte> bytes = sysop::EncodePacket(packet);
      files.push_back("packet" + std::to_string(b) + ".mpk");
      std::ofstream(files.back(), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    isc.close();
    bench::SettleFiles(AllPaths());
  }

  // MARLO.ISC and the packets.
  std::vector<const char*> AllPaths() const {
    std::vector<const char*> paths = {records::kInterBbsFileName};
    for (const std::string& file : files) paths.push_back(file.c_str());
    return paths;
  }
  ~League() { std::filesystem::remove_all(path); }

  std::filesystem::path path;
  sysop::DoorSetup setup;
  std::vector<std::string> files;  // the packets
};

League& TheLeague() {
  static League league;
  return league;
}

std::int64_t LeagueBytes(const League& league) {
  std::int64_t total = std::filesystem::file_size(records::kInterBbsFileName);
  for (const std::string& file : league.files) total += std::filesystem::file_size(file);
  return total;
}

void PlainReadOfTheSameFiles(benchmark::State& state) {
  const std::vector<const char*> paths = TheLeague().AllPaths();
  std::vector<char> buffer(1 << 16);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const char* path : paths) bytes += bench::PlainRead(path, buffer);
  }
  state.SetBytesProcessed(bytes);
}

void ImportHundredBbses(benchmark::State& state) {
  const League& league = TheLeague();
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh league state: every packet is new again and replaces its BBS's entries.
    std::filesystem::remove(sysop::kLeagueStateFileName);
    state.ResumeTiming();
    const sysop::ImportReport report = sysop::ImportPackets(league.files, league.setup);
    if (report.Lines.size() != league.files.size()) state.SkipWithError("a packet was refused");
  }
  state.SetBytesProcessed(state.iterations() * LeagueBytes(league));
}

BENCHMARK(PlainReadOfTheSameFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportHundredBbses)->Unit(benchmark::kMillisecond);

}  // namespace
