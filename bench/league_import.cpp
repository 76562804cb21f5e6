// The league's import at the size of a large league: the signed packets of 100 BBSes of 1,000
// players each, with 10,000 notes among them for players here, taken into a MARLO.ISC of 100,000
// entries and a MARLO.MSG of 20,000 notes (every BBS's entries replaced by its packet's, every
// note stored once, MARLO.T10 and MARLO.LGS written). Timed as processor time beside a plain read
// of the same files (x_read; see file_bench_support.h), and that plain read alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_bench_support.h"
#include "messages/store/new_note.h"
#include "messages/store/waiting_messages.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "records/interbbs_record.h"
#include "sysop/door_setup.h"
#include "sysop/exchange.h"
#include "sysop/league_keys.h"
#include "sysop/league_members.h"
#include "sysop/league_note_id.h"
#include "sysop/league_packet.h"
#include "sysop/league_state.h"

namespace {

using namespace marlo;

constexpr int kBbses = 100;
constexpr int kPlayers = 1000;
constexpr int kNotesPerPacket = 100;  // 10,000 in all
constexpr int kNotesHere = 20000;
constexpr const char* kHere = "Board Here";
constexpr const char* kIscCopy = "MARLO.ISC.START";
constexpr const char* kMsgCopy = "MARLO.MSG.START";

template <typename Bytes>
void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

records::InterBbsEntry Entry(int bbs, int player, double score) {
  records::InterBbsEntry e;
  e.Bbs = "Board " + std::to_string(bbs);
  e.Name = "PLAYER " + std::to_string(player);
  e.Score = score;
  e.Date = "03-09";
  e.Plays = "    5";
  return e;
}

messages::MessageRecord Note(const std::string& fromBbs, const std::string& to,
                             const std::string& toBbs) {
  return messages::NewNote({.ToName = to,
                            .ToBbs = toBbs,
                            .Subject = "REMATCH",
                            .FromPlayerName = "A PLAYER",
                            .FromBbs = fromBbs,
                            .SentDate = "03-09-1996"},
                           "Good game. Same time tomorrow? The table is waiting for you.");
}

struct League {
  League() {
    bench::EnterScratchDirectory("league_import");
    platform::ClockStartAt("1996-03-10T12:00:00");
    // MARLO.ISC: 100 BBSes of 1,000 players, last night's scores.
    std::ofstream isc(kIscCopy, std::ios::binary);
    const records::InterBbsRecordBytes header = records::EncodeInterBbsHeader({});
    isc.write(reinterpret_cast<const char*>(header.data()), header.size());
    std::string members;
    for (int b = 0; b < kBbses; ++b) {
      std::array<platform::Byte, 32> seed{};
      seed[0] = static_cast<platform::Byte>(b);
      seed[1] = 1;
      const sysop::SigningKey key(seed);
      const std::string bbs = "Board " + std::to_string(b);
      members += sysop::MemberLine({bbs, key.Public()}) + "\n";
      sysop::LeaguePacket packet{bbs, "19960310010000", 1, {}, {}, {}, {}};
      for (int p = 0; p < kPlayers; ++p) {
        const records::InterBbsRecordBytes old = records::EncodeInterBbsEntry(Entry(b, p, p));
        isc.write(reinterpret_cast<const char*>(old.data()), old.size());
        packet.Entries.push_back(Entry(b, p, (p * 7919) % 5000));
      }
      // Notes for 1,000 players here, ten each.
      for (int n = 0; n < kNotesPerPacket; ++n) {
        packet.Notes.push_back(
            Note(bbs, "PLAYER " + std::to_string((b * kNotesPerPacket + n) % 1000), kHere));
        packet.Notes.back().Reserved = sysop::NewNoteId();
      }
      files.push_back("packet" + std::to_string(b) + ".mpk");
      WriteBytes(files.back(), sysop::EncodePacket(packet, key));
    }
    isc.close();
    WriteBytes(sysop::kMembersFileName, members);
    // MARLO.MSG: 20,000 notes of this BBS's callers, one in four read.
    std::string notes;
    for (int n = 0; n < kNotesHere; ++n) {
      messages::MessageRecord note = Note(kHere, "CALLER " + std::to_string(n % 300), kHere);
      note.Status = n % 4 == 0 ? messages::kNoteRead : messages::kNoteLive;
      const messages::MessageRecordBytes bytes = messages::EncodeMessageRecord(note);
      notes.append(bytes.begin(), bytes.end());
    }
    WriteBytes(kMsgCopy, notes);

    std::vector<std::string> lines = {"DOOR.SYS", kHere, "Jane", "Sysop"};
    lines.resize(37, "0");
    setup = sysop::ParseDoorSetup(lines);
    Restore();
    std::vector<const char*> all = {records::kInterBbsFileName, messages::kMessageFileName};
    for (const std::string& file : files) all.push_back(file.c_str());
    bench::SettleFiles(all);
  }

  // MARLO.ISC and MARLO.MSG as before any import, and no league state: every packet is new.
  void Restore() const {
    for (const auto& [from, to] : {std::pair{kIscCopy, records::kInterBbsFileName},
                                   {kMsgCopy, messages::kMessageFileName}}) {
      std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(sysop::kLeagueStateFileName);
  }

  // MARLO.ISC, MARLO.MSG and the first `packets` packets: what an import of them reads.
  std::vector<const char*> Files(std::size_t packets = kBbses) const {
    std::vector<const char*> all = {records::kInterBbsFileName, messages::kMessageFileName};
    for (std::size_t k = 0; k < packets && k < files.size(); ++k) all.push_back(files[k].c_str());
    return all;
  }

  sysop::DoorSetup setup;
  std::vector<std::string> files;
};

League& TheLeague() {
  static League league;
  bench::EnterScratchDirectory("league_import");
  return league;
}

void PlainReadOfTheSameFiles(benchmark::State& state) {
  const League& league = TheLeague();
  const std::vector<const char*> files = league.Files();
  std::vector<char> buffer(1 << 16);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const double start = bench::ThreadCpuSeconds();
    for (const char* path : files) bytes += bench::PlainRead(path, buffer);
    state.SetIterationTime(bench::ThreadCpuSeconds() - start);
  }
  state.SetBytesProcessed(bytes);
}

// The packets of the first N BBSes (the argument): the time grows with what the import reads,
// so x_read stays where it is from 25 packets to 100.
void ImportPackets(benchmark::State& state) {
  League& league = TheLeague();
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::vector<std::string> packets(league.files.begin(),
                                         league.files.begin() + static_cast<std::ptrdiff_t>(count));
  bench::TimeBesidePlainRead(
      state, league.Files(count),
      [&league, &packets] {
        const sysop::ImportReport report = sysop::ImportPackets(packets, league.setup);
        if (report.Lines.size() < packets.size() || !report.Refused.empty()) {
          std::abort();  // a packet not taken: the figure would mean nothing
        }
      },
      [&league] {
        league.Restore();
        bench::SettleFiles({records::kInterBbsFileName, messages::kMessageFileName});
      });
}

// What any import of signed packets pays before it uses a byte of them: each packet read and its
// signature checked against the members file. Beside the same plain read as the import's.
void SignaturesAlone(benchmark::State& state) {
  League& league = TheLeague();
  const std::vector<sysop::LeagueMember> members = sysop::ReadMembers();
  std::vector<platform::Byte> bytes;
  bench::TimeBesidePlainRead(state, league.Files(), [&] {
    for (const std::string& file : league.files) {
      const platform::File packet(file, platform::FileAccess::Read);
      bytes.resize(static_cast<std::size_t>(packet.Size()));
      packet.ReadAt(0, bytes);
      sysop::CheckPacketSignature(sysop::ReadPacketFrame(bytes), members);
    }
  });
}

void Timing(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
}

BENCHMARK(PlainReadOfTheSameFiles)->Name("plain_read")->Apply(Timing);
BENCHMARK(ImportPackets)->Name("import_bbses")->Arg(25)->Arg(50)->Arg(kBbses)->Apply(Timing);
BENCHMARK(SignaturesAlone)->Name("signatures_alone")->Apply(Timing);

}  // namespace
