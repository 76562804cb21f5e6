// Four nodes of a BBS play while the league's exchange imports, again and again, the largest
// packets the league allows: nine BBSes of 20,000 players each with 1,000 notes apiece for
// players here, so MARLO.ISC holds 180,000 entries of other boards and MARLO.MSG takes 9,000
// notes. Every import holds MARLO.ISC and MARLO.MSG for less than a door waits for a lock, so no
// visit fails or ends in error 70; and each note is stored once, however often its packet is
// taken (the league state is dropped between imports, so each takes every packet anew).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/whole_files.h"
#include "e2e/program_run.h"
#include "e2e/visit_fixture.h"
#include "messages/store/message_record.h"
#include "messages/store/new_note.h"
#include "platform/text_field.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "support/temp_dir.h"
#include "system/scripted_caller.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBoards = 9;
constexpr int kPlayersPerBoard = 20000;  // a packet's most
constexpr int kNotesPerBoard = 1000;     // a packet's most
constexpr int kRecipients = 500;         // the notes spread so none is over a player's limit
constexpr char kHere[] = "The Marlo Test BBS";
constexpr char kClock[] = "1996-02-15T14:05:09";

std::string BoardName(int k) { return "League Board " + std::to_string(k); }

// A board of the league with its players and its callers' notes to players here, and the packet
// its exchange makes of them.
std::string MakeBoardPacket(const std::string& root, int k, std::string& keyLine) {
  const std::string dir = root + "/board" + std::to_string(k);
  fs::create_directories(dir);
  std::array<std::string, 37> config = DefaultConfigLines();
  config[1] = BoardName(k);
  config[31] = "1";
  std::string cfg;
  for (const std::string& line : config) cfg += line + "\r\n";
  std::ofstream(dir + "/BOARD.CFG", std::ios::binary) << cfg;

  std::string players;
  for (int p = 0; p < kPlayersPerBoard; ++p) {
    records::PlayerRecord record;
    record.CreatedMonth = "02";
    record.Name = "B" + std::to_string(k) + " PLAYER " + std::to_string(p);
    record.Score = 0;  // not listed: the callers' standings stay one screen
    record.TotalPlays = 3;
    record.PlaysToday = 1;
    record.LastPlayDate = "02-14-96";
    const records::PlayerRecordBytes bytes = records::EncodePlayerRecord(record);
    players.append(bytes.begin(), bytes.end());
  }
  std::ofstream(dir + "/" + records::kPlayerFileName, std::ios::binary) << players;
  std::string notes;
  for (int n = 0; n < kNotesPerBoard; ++n) {
    const messages::MessageRecord note = messages::NewNote(
        {.ToName = "PLAYER " + std::to_string((k * kNotesPerBoard + n) % kRecipients),
         .ToBbs = kHere,
         .Subject = "REMATCH",
         .FromPlayerName = "B" + std::to_string(k) + " PLAYER 1",
         .FromBbs = BoardName(k),
         .SentDate = "02-15-1996"},
        "league note " + std::to_string(k) + "-" + std::to_string(n));
    const messages::MessageRecordBytes bytes = messages::EncodeMessageRecord(note);
    notes.append(bytes.begin(), bytes.end());
  }
  std::ofstream(dir + "/MARLO.MSG", std::ios::binary) << notes;

  const ProgramResult made =
      RunProgram(MARLO_SYSOP_BINARY, {"exchange", "export", dir + "/out", "--config", "BOARD.CFG"},
                 dir, {{"MARLO_TEST_CLOCK", kClock}}, std::chrono::seconds(120));
  EXPECT_TRUE(made.Exited && made.Status == 0) << made.Output;
  const ProgramResult key =
      RunProgram(MARLO_SYSOP_BINARY, {"key", "--config", "BOARD.CFG"}, dir, {});
  const std::size_t at = key.Output.find("ed25519:");
  EXPECT_NE(at, std::string::npos) << key.Output;
  keyLine = key.Output.substr(at, key.Output.find(' ', at) - at);
  return made.Output.substr(0, made.Output.find('\n'));
}

TEST(LeagueImportWhileNodesPlayTest, NoVisitFailsOrWaitsPastTheLockWhileTheLargestPacketsComeIn) {
  test::TempDir dir;
  SystemRun run;
  run.Folder = fs::absolute(dir.Path()).string();
  run.InterBbs = true;
  run.VisitsPerCaller = 3;
  const std::vector<int> nodes = {2, 4, 6, 8};  // callers who end every visit normally
  for (const int node : nodes) WriteNodeFiles(run, node);

  std::vector<std::string> packets;
  for (int k = 0; k < kBoards; ++k) {
    std::string key;
    packets.push_back(MakeBoardPacket(run.Folder + "/league", k, key));
    const ProgramResult added = RunProgram(
        MARLO_SYSOP_BINARY, {"members", "add", BoardName(k), key}, run.Folder, {});
    ASSERT_TRUE(added.Exited && added.Status == 0) << added.Output;
  }

  std::vector<std::string> importArgs = {"exchange", "import"};
  importArgs.insert(importArgs.end(), packets.begin(), packets.end());
  importArgs.insert(importArgs.end(), {"--config", "NODE2.CFG"});
  std::atomic<bool> stop = false;
  std::vector<std::string> problems;
  std::vector<double> seconds;
  std::thread importer([&] {
    while (!stop) {
      const Clock::time_point start = Clock::now();
      const ProgramResult imported = RunProgram(MARLO_SYSOP_BINARY, importArgs, run.Folder,
                                                {{"MARLO_TEST_CLOCK", kClock}},
                                                std::chrono::seconds(120));
      seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      if (!imported.Exited || imported.Status != 0) problems.push_back(imported.Output);
      // The next import takes every packet anew, as after a lost league state.
      fs::remove(run.Folder + "/MARLO.LGS");
    }
  });
  std::vector<std::unique_ptr<ScriptedCaller>> callers;
  for (const int node : nodes) {
    callers.push_back(std::make_unique<ScriptedCaller>(run, node, 1000 + node));
  }
  {
    std::vector<std::jthread> playing;
    for (auto& caller : callers) {
      playing.emplace_back([&caller, &run] {
        for (int visit = 0; visit < run.VisitsPerCaller; ++visit) caller->Visit(false);
      });
    }
  }
  stop = true;
  importer.join();

  for (const auto& caller : callers) {
    for (const std::string& problem : caller->Record().Problems) ADD_FAILURE() << problem;
    EXPECT_TRUE(caller->Record().AllNormal) << "a visit failed or ended in an error";
    EXPECT_EQ(caller->Record().Visits, run.VisitsPerCaller);
  }
  for (const std::string& problem : problems) ADD_FAILURE() << "import: " << problem;
  ASSERT_FALSE(seconds.empty());
  std::printf("imports while the nodes played: %zu, the longest %.2f s\n", seconds.size(),
              *std::max_element(seconds.begin(), seconds.end()));

  // Each league note stored once; the standings hold every board's players.
  std::map<std::string, int> stored;
  const std::string notes = dir.Read("MARLO.MSG");
  for (std::size_t at = 0; at + messages::kMessageRecordSize <= notes.size();
       at += messages::kMessageRecordSize) {
    const std::string text(platform::TrimRight(notes.substr(at + 132, 80)));
    if (text.starts_with("league note ")) ++stored[text];
  }
  EXPECT_EQ(stored.size(), static_cast<std::size_t>(kBoards * kNotesPerBoard));
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](const auto& s) { return s.second != 1; }),
            0);
  const std::size_t entries =
      dir.Read(records::kInterBbsFileName).size() /
          records::kInterBbsRecordSize -
      1;
  EXPECT_GE(entries, static_cast<std::size_t>(kBoards * kPlayersPerBoard));
}

}  // namespace
}  // namespace marlo::e2e
