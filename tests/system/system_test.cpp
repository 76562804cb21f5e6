// Eight nodes of a BBS run the real door at once on one folder, each for a scripted caller who
// visits again and again: games, Play Again, the standings, notes through the message centre,
// quitting; the callers of odd nodes now and then end a visit by hanging up, by SIGTERM or by
// SIGKILL at a random moment. The first games of the run start the month, so the monthly reset
// runs among them. With inter-BBS play on, the league's exchange imports packets of another board
// again and again while the nodes play. Afterwards the shared files are held against what the
// callers' screens showed and the packets held.
//
// MARLO_SYSTEM_VISITS sets the visits per caller (default 4, 2 under the sanitizers; a soak run
// takes hundreds); MARLO_SYSTEM_SEED repeats the callers' choices of a failed run (its seed is
// printed on failure).
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/harness/whole_files.h"
#include "e2e/program_run.h"
#include "e2e/visit_fixture.h"
#include "messages/store/message_record.h"
#include "records/interbbs_record.h"
#include "system/scripted_caller.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;
using platform::Byte;

int VisitsPerCaller() {
  if (const char* visits = std::getenv("MARLO_SYSTEM_VISITS"))
    return std::max(1, std::atoi(visits));
#ifdef MARLO_SANITIZED
  return 2;
#else
  return 4;
#endif
}

std::uint64_t RunSeed() {
  if (const char* seed = std::getenv("MARLO_SYSTEM_SEED")) return std::strtoull(seed, nullptr, 10);
  return std::random_device{}();
}

template <std::size_t Size>
std::vector<std::span<const Byte, Size>> Records(const std::string& bytes) {
  std::vector<std::span<const Byte, Size>> records;
  for (std::size_t at = 0; at + Size <= bytes.size(); at += Size)
    records.emplace_back(reinterpret_cast<const Byte*>(bytes.data() + at), Size);
  return records;
}

// A file of tests/data/e2e, byte for byte.
std::string Fixture(const std::string& name) {
  const std::optional<std::string> bytes =
      ReadFileIfThere(std::string(MARLO_TEST_DATA) + "/e2e/" + name);
  if (!bytes) throw std::runtime_error("no test data " + name);
  return *bytes;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class SystemTest : public ::testing::TestWithParam<bool> {
 protected:
  SystemTest() : folder_(fs::absolute(dir_.Path()).string()), seed_(RunSeed()) {
    run_.Folder = folder_;
    run_.VisitsPerCaller = VisitsPerCaller();
    run_.InterBbs = GetParam();
  }
  ~SystemTest() override {
    if (HasFailure())
      std::printf("system test seed %llu: repeat with MARLO_SYSTEM_SEED=%llu\n",
                  static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(seed_));
  }

  std::optional<std::string> FileIfThere(const std::string& name) const {
    return ReadFileIfThere(folder_ + "/" + name);
  }
  // The file's bytes, empty when it does not exist.
  std::string File(const std::string& name) const { return FileIfThere(name).value_or(""); }

  // Reads the rewritten files over and over while the nodes work: each must be whole every time
  // from the first time it is there (the door replaces them whole, so they never go away again).
  void WatchWholeFiles(const std::atomic<bool>& stop, std::vector<std::string>& problems) const {
    const std::string hallOfFame = Fixture("hall_of_fame.asc");
    const std::string hallOfFameAnsi = Fixture("hall_of_fame.ans");
    std::set<std::string> written;  // the files that have been there once
    while (!stop) {
      for (const char* name : {"MARLOBUL.TXT", "MARLOBUL.ANS"}) {
        const std::optional<std::string> bytes = FileIfThere(name);
        if (bytes) written.insert(name);
        const std::string problem =
            written.contains(name) ? BulletinProblem(bytes, run_.InterBbs) : "";
        if (!problem.empty()) problems.push_back(std::string(name) + ": " + problem);
      }
      for (const auto& [name, whole] : {std::pair{"LRKHOF.ASC", &hallOfFame},
                                        {"HOFCOPY.ASC", &hallOfFame},
                                        {"LRKHOF.ANS", &hallOfFameAnsi},
                                        {"HOFCOPY.ANS", &hallOfFameAnsi}}) {
        const std::optional<std::string> bytes = FileIfThere(name);
        if (bytes) written.insert(name);
        if (written.contains(name) && bytes != *whole)
          problems.push_back(std::string(name) + " is not whole");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // The league's other board makes its packets beforehand with its own exchange export, its
  // players' scores rising from one packet to the next.
  void MakeOtherBoardsPackets();
  // Imports the packets in turn, the newest among the first, until `stop`; each import must end
  // with status 0. Returns how many ran.
  int ImportWhileNodesPlay(const std::atomic<bool>& stop, std::vector<std::string>& problems);
  bool ImportPacket(std::size_t k, std::vector<std::string>& problems) const;

  void CheckPlayers(const std::vector<CallerRecord>& callers);
  void CheckNotes(const std::vector<CallerRecord>& callers);
  void CheckInterBbsEntries();
  void CheckFolder();

  test::TempDir dir_;
  test::TempDir other_;                        // the other board's door folder
  std::vector<std::string> packets_;           // in the order made
  std::map<std::string, double> newestOther_;  // the other board's players in its newest packet
  std::string folder_;
  std::uint64_t seed_;
  SystemRun run_;
  std::vector<records::PlayerRecord> players_;
};

constexpr char kOtherBbs[] = "The Other League BBS";
constexpr char kRunClock[] = "1996-02-15T14:05:09";

void SystemTest::MakeOtherBoardsPackets() {
  const std::string dir = fs::absolute(other_.Path()).string();
  std::array<std::string, 37> config = DefaultConfigLines();
  config[1] = kOtherBbs;
  config[31] = "1";
  std::string cfg;
  for (const std::string& line : config) cfg += line + "\r\n";
  other_.Write("OTHER.CFG", cfg);
  fs::create_directories(dir + "/out");
  for (int packet = 1; packet <= 3; ++packet) {
    std::string bytes;
    newestOther_.clear();
    for (const char* name : {"VISITOR ONE", "VISITOR TWO", "VISITOR THREE"}) {
      records::PlayerRecord record;
      record.CreatedMonth = "02";
      record.Name = name;
      record.Score = 10.0 * packet + static_cast<double>(newestOther_.size());
      record.TotalPlays = static_cast<std::int16_t>(packet);
      record.LastPlayDate = "02-14-96";
      record.PlaysToday = 1;
      newestOther_[name] = record.Score;
      const records::PlayerRecordBytes encoded = records::EncodePlayerRecord(record);
      bytes.append(encoded.begin(), encoded.end());
    }
    other_.Write(records::kPlayerFileName, bytes);
    const std::set<fs::path> before(fs::directory_iterator(dir + "/out"), {});
    const ProgramResult run = RunProgram(
        MARLO_SYSOP_BINARY, {"exchange", "export", dir + "/out", "--config", "OTHER.CFG"}, dir,
        {{"MARLO_TEST_CLOCK", kRunClock}});
    ASSERT_TRUE(run.Exited && run.Status == 0) << "export: " << run.Output;
    for (const fs::directory_entry& file : fs::directory_iterator(dir + "/out")) {
      if (!before.contains(file.path())) packets_.push_back(file.path().string());
    }
    ASSERT_EQ(packets_.size(), static_cast<std::size_t>(packet)) << run.Output;
  }
  // This board takes the other's packets: its key line in the members file.
  const ProgramResult key = RunProgram(MARLO_SYSOP_BINARY, {"key", "--config", "OTHER.CFG"}, dir);
  ASSERT_TRUE(key.Exited && key.Status == 0) << key.Output;
  const std::size_t at = key.Output.find("ed25519:");
  ASSERT_NE(at, std::string::npos) << key.Output;
  const ProgramResult added =
      RunProgram(MARLO_SYSOP_BINARY,
                 {"members", "add", kOtherBbs, key.Output.substr(at, key.Output.find(' ', at) - at)},
                 folder_);
  ASSERT_TRUE(added.Exited && added.Status == 0) << added.Output;
}

bool SystemTest::ImportPacket(std::size_t k, std::vector<std::string>& problems) const {
  const ProgramResult run =
      RunProgram(MARLO_SYSOP_BINARY, {"exchange", "import", packets_[k], "--config", "NODE1.CFG"},
                 folder_, {{"MARLO_TEST_CLOCK", kRunClock}}, std::chrono::seconds(60));
  if (run.Exited && run.Status == 0) return true;
  problems.push_back("import of packet " + std::to_string(k + 1) + ": status " +
                     std::to_string(run.Status) + "\n" + run.Output);
  return false;
}

int SystemTest::ImportWhileNodesPlay(const std::atomic<bool>& stop,
                                     std::vector<std::string>& problems) {
  std::mt19937 random(static_cast<std::uint32_t>(seed_));
  const std::size_t newest = packets_.size() - 1;
  const std::size_t turn[] = {0, newest, 1, newest};
  int imports = 0;
  bool newestTaken = false;
  for (std::size_t k = 0; !stop; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 400));
    const std::size_t packet = turn[k % std::size(turn)];
    if (ImportPacket(packet, problems) && packet == newest) newestTaken = true;
    ++imports;
  }
  // The other board's entries are those of its newest packet once that has been taken.
  if (!newestTaken) ImportPacket(newest, problems);
  return imports;
}

void SystemTest::CheckPlayers(const std::vector<CallerRecord>& callers) {
  const std::string bytes = File(records::kPlayerFileName);
  ASSERT_EQ(bytes.size() % records::kPlayerRecordSize, 0u) << "MARLO.USR is not whole records";
  players_ = records::DecodePlayerRecords(
      std::span(reinterpret_cast<const Byte*>(bytes.data()), bytes.size()));
  std::map<std::string, int> records;
  for (const records::PlayerRecord& player : players_) {
    ++records[Trimmed(player.Name)];
    EXPECT_EQ(player.CreatedMonth, "02") << player.Name << ": last month's players are gone";
    EXPECT_GE(player.Score, 0.0) << player.Name;
    EXPECT_EQ(player.LastPlayDate, "02-15-96") << player.Name;
    EXPECT_EQ(player.PlaysToday, player.TotalPlays) << player.Name;
  }
  for (int node = 1; node <= run_.Nodes; ++node) {
    const CallerRecord& caller = callers[node - 1];
    const std::string name = CallerName(node);
    SCOPED_TRACE(name);
    if (caller.ReachedTable)
      EXPECT_EQ(records[name], 1) << "one record for each caller who played";
    else
      EXPECT_LE(records[name], 1);
    records.erase(name);
    if (caller.AllNormal && caller.SawFinalScore) {
      const auto player = std::find_if(players_.begin(), players_.end(),
                                       [&](const auto& p) { return Trimmed(p.Name) == name; });
      ASSERT_NE(player, players_.end());
      EXPECT_EQ(player->Score, static_cast<double>(caller.FinalScore))
          << "the score the screen showed";
    }
  }
  EXPECT_TRUE(records.empty()) << "records of nobody: " << records.begin()->first;
}

void SystemTest::CheckNotes(const std::vector<CallerRecord>& callers) {
  const std::string bytes = File("MARLO.MSG");
  ASSERT_EQ(bytes.size() % messages::kMessageRecordSize, 0u) << "MARLO.MSG is not whole records";
  static const std::regex kToken("B[0-9]+-[0-9]+");
  std::map<std::string, int> seen;  // live in the file or read on a screen
  for (const auto& record : Records<messages::kMessageRecordSize>(bytes)) {
    const messages::MessageRecord note = messages::DecodeMessageRecord(record);
    ASSERT_TRUE(note.Status == messages::kNoteLive || note.Status == messages::kNoteRead);
    if (note.Status != messages::kNoteLive) continue;
    std::smatch token;
    ASSERT_TRUE(std::regex_search(note.Text[0], token, kToken)) << note.Text[0];
    ++seen[token.str()];
  }
  std::map<std::string, const char*> typed;
  int saved = 0;
  for (const CallerRecord& caller : callers) {
    for (const std::string& token : caller.NotesRead) ++seen[token];
    for (const std::string& token : caller.NotesSaved) typed[token] = "saved";
    for (const std::string& token : caller.NotesAborted) typed[token] = "aborted";
    for (const std::string& token : caller.NotesUncertain) typed[token] = "cut short";
    saved += static_cast<int>(caller.NotesSaved.size());
  }
  for (const auto& [token, how] : typed) {
    const int count = seen.contains(token) ? seen[token] : 0;
    const std::string what = how;
    if (what == "saved") {
      EXPECT_EQ(count, 1) << "note " << token << " saved, then found " << count << " times";
    } else if (what == "aborted") {
      EXPECT_EQ(count, 0) << "note " << token << " aborted, then found";
    } else {
      EXPECT_LE(count, 1) << "note " << token << " cut short, then found " << count << " times";
    }
    seen.erase(token);
  }
  EXPECT_TRUE(seen.empty()) << "a note nobody typed: " << seen.begin()->first;
  std::printf("notes saved: %d\n", saved);
}

void SystemTest::CheckInterBbsEntries() {
  const std::string bytes = File(records::kInterBbsFileName);
  if (!run_.InterBbs) {
    EXPECT_TRUE(bytes.empty()) << "MARLO.ISC written with inter-BBS play off";
    return;
  }
  ASSERT_EQ(bytes.size() % records::kInterBbsRecordSize, 0u) << "MARLO.ISC is not whole records";
  const auto records = Records<records::kInterBbsRecordSize>(bytes);
  ASSERT_FALSE(records.empty());
  // The imports of the month found no winner of the month before.
  EXPECT_EQ(records::DecodeInterBbsHeader(records[0]).PriorWinnerName, "No Prior Month High Score");
  std::map<std::string, std::vector<double>> entries;
  std::map<std::string, std::vector<double>> others;
  for (std::size_t k = 1; k < records.size(); ++k) {
    const records::InterBbsEntry entry = records::DecodeInterBbsEntry(records[k]);
    const std::string bbs = Trimmed(std::string(entry.Bbs.View()));
    const std::string name = Trimmed(std::string(entry.Name.View()));
    if (bbs == kOtherBbs) {
      others[name].push_back(entry.Score);
      continue;
    }
    EXPECT_EQ(bbs, "The Marlo Test BBS");
    entries[name].push_back(entry.Score);
  }
  // The other board's players, each once, as its newest packet holds them.
  for (const auto& [name, score] : newestOther_) {
    ASSERT_EQ(others[name].size(), 1u) << name << ": one entry from the packets";
    EXPECT_EQ(others[name][0], score) << name;
    others.erase(name);
  }
  EXPECT_TRUE(others.empty()) << "an entry of the other board nobody sent: "
                              << others.begin()->first;
  // The closing visits copied every player of the month in.
  for (const records::PlayerRecord& player : players_) {
    const std::string name = Trimmed(player.Name);
    ASSERT_EQ(entries[name].size(), 1u) << name << ": one entry for each player";
    EXPECT_EQ(entries[name][0], player.Score) << name;
    entries.erase(name);
  }
  EXPECT_TRUE(entries.empty()) << "an entry of nobody: " << entries.begin()->first;
}

void SystemTest::CheckFolder() {
  const std::string log = File("HINGES.ERR");
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << "a visit ended in the error trap:\n" << log;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".") || name.ends_with(".tmp"))
        << "left behind: " << entry.path();
  }
  EXPECT_EQ(BulletinProblem(FileIfThere("MARLOBUL.TXT"), run_.InterBbs), "");
  EXPECT_EQ(BulletinProblem(FileIfThere("MARLOBUL.ANS"), run_.InterBbs), "");
  // The month was archived once, by whichever node started it.
  EXPECT_EQ(File("LRKHOF.ASC"), Fixture("hall_of_fame.asc"));
  EXPECT_EQ(File("LRKHOF.ANS"), Fixture("hall_of_fame.ans"));
  EXPECT_EQ(File("HOFCOPY.ASC"), Fixture("hall_of_fame.asc"));
  EXPECT_EQ(File("HOFCOPY.ANS"), Fixture("hall_of_fame.ans"));
}

INSTANTIATE_TEST_SUITE_P(Standings, SystemTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "InterBbs" : "Local"; });

TEST_P(SystemTest, EightNodesKeepEveryScoreNoteAndFileWhole) {
  std::printf("seed %llu, %d visits per caller\n", static_cast<unsigned long long>(seed_),
              run_.VisitsPerCaller);
  // Last month's players: the first game of the run archives JOHN DOE's 500 in the hall of fame.
  dir_.Write(records::kPlayerFileName, PlayerFileBytes(JanuaryPlayers()));
  for (int node = 1; node <= run_.Nodes; ++node) WriteNodeFiles(run_, node);
  if (run_.InterBbs) {
    ASSERT_NO_FATAL_FAILURE(MakeOtherBoardsPackets());
  }

  std::vector<std::unique_ptr<ScriptedCaller>> callers;
  for (int node = 1; node <= run_.Nodes; ++node)
    callers.push_back(std::make_unique<ScriptedCaller>(
        run_, node, seed_ * 31 + static_cast<std::uint64_t>(node)));
  std::atomic<bool> stop = false;
  std::vector<std::string> fileProblems;
  std::thread watcher([&] { WatchWholeFiles(stop, fileProblems); });
  std::vector<std::string> importProblems;
  int imports = 0;
  std::thread importer([&] {
    if (run_.InterBbs) imports = ImportWhileNodesPlay(stop, importProblems);
  });
  {
    std::vector<std::jthread> nodes;
    for (auto& caller : callers) {
      nodes.emplace_back([&caller, this] {
        for (int visit = 0; visit < run_.VisitsPerCaller; ++visit) caller->Visit();
        // A closing visit that ends normally: the last ends of visits copy every player into
        // MARLO.ISC and rewrite every file a killed node may have been writing.
        caller->Visit(false);
      });
    }
  }
  stop = true;
  watcher.join();
  importer.join();

  std::vector<CallerRecord> records;
  std::map<Ending, int> endings;
  int games = 0;
  for (auto& caller : callers) {
    for (const std::string& problem : caller->Record().Problems) ADD_FAILURE() << problem;
    for (const auto& [how, count] : caller->Record().Endings) endings[how] += count;
    games += caller->Record().GamesEnded;
    records.push_back(caller->Record());
  }
  for (const std::string& problem : fileProblems) ADD_FAILURE() << problem;
  for (const std::string& problem : importProblems) ADD_FAILURE() << problem;
  if (run_.InterBbs) {
    std::printf("exchange imports while the nodes played: %d\n", imports);
    EXPECT_GT(imports, 0);
  }
  std::printf("games ended: %d; visits ended normally %d, by hang-up %d, SIGTERM %d, SIGKILL %d\n",
              games, endings[Ending::Normal], endings[Ending::HangUp], endings[Ending::Terminate],
              endings[Ending::Kill]);
  EXPECT_GT(games, 0);
  if (run_.VisitsPerCaller > 1) {
    EXPECT_GT(endings[Ending::HangUp] + endings[Ending::Terminate] + endings[Ending::Kill], 0);
  }

  CheckPlayers(records);
  CheckNotes(records);
  CheckInterBbsEntries();
  CheckFolder();
}

}  // namespace
}  // namespace marlo::e2e
