// Three boards exchange over a transport that loses, doubles, delays and reorders packets, while
// their callers write notes to each other; one board loses its league state once and later has
// it put back from an old backup. Once the transport carries every packet again for a few rounds,
// every note written has been stored exactly once at its receiver and none waits anywhere.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/text_field.h"
#include "sysop/league_fixture.h"
#include "sysop/league_state.h"

namespace marlo::sysop {
namespace {

constexpr int kLossyRounds = 220;
constexpr int kReliableRounds = 8;
constexpr int kBackupRound = 30;
constexpr int kLossRound = 80;
constexpr int kRestoreRound = 150;

class LossyTransportTest : public LeagueTest {
 protected:
  // The boards' folders on a memory file system where there is one: the exchange flushes every
  // file it writes to the disk, thousands of times in this test.
  void SetUp() override {
    LeagueTest::SetUp();
    if (std::filesystem::is_directory("/dev/shm")) {
      char name[] = "/dev/shm/marlo-league.XXXXXX";
      if (::mkdtemp(name) != nullptr) {
        memory_ = name;
        root_ = memory_;
      }
    }
  }
  void TearDown() override {
    if (!memory_.empty()) std::filesystem::remove_all(memory_);
    LeagueTest::TearDown();
  }

  std::filesystem::path memory_;
};

// "1996-02-01T00:00:00" and ten minutes a round: a board's packets are newer by their time.
std::string RoundClock(int round) {
  const int minutes = round * 10;
  char text[32];
  std::snprintf(text, sizeof text, "1996-02-%02dT%02d:%02d:00", 1 + minutes / (24 * 60),
                minutes / 60 % 24, minutes % 60);
  return text;
}

TEST_F(LossyTransportTest, EveryNoteIsStoredOnceWhateverTheTransportAndTheStateDo) {
  const std::vector<std::string> boards = {"Board A", "Board B", "Board C"};
  MakeBoards(boards);
  std::mt19937 random(20261214);
  const auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };

  struct InFlight {
    std::string Bytes;
    int Due = 0;  // the round it arrives in
  };
  std::map<std::string, std::vector<InFlight>> inbox;     // by receiving board
  std::map<std::string, std::multiset<std::string>> sent;  // note texts, by receiving board
  std::string backup;
  int notes = 0;
  int packets = 0;

  for (int round = 0; round < kLossyRounds + kReliableRounds; ++round) {
    const bool reliable = round >= kLossyRounds;
    ASSERT_TRUE(platform::ClockStartAt(RoundClock(round).c_str()));
    std::vector<std::string> order = boards;
    std::shuffle(order.begin(), order.end(), random);
    for (const std::string& board : order) {
      SCOPED_TRACE(board + " in round " + std::to_string(round));
      // What has arrived, in any order, one file at a time or all at once.
      std::vector<InFlight>& waiting = inbox[board];
      std::vector<std::string> files;
      std::shuffle(waiting.begin(), waiting.end(), random);
      for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->Due > round) {
          ++it;
          continue;
        }
        files.push_back("../in-" + FolderOf(board) + "/" + std::to_string(++packets) + ".mpk");
        In(board, [&] { Write(files.back(), it->Bytes); });
        it = waiting.erase(it);
      }
      const bool oneByOne = chance(0.5);
      for (std::size_t k = 0; k < files.size(); ++k) {
        if (oneByOne || k == 0) {
          const std::vector<std::string> batch =
              oneByOne ? std::vector{files[k]} : files;
          const ImportReport report = Import(board, batch);
          ASSERT_TRUE(report.Refused.empty()) << report.Refused[0];
          ASSERT_TRUE(report.Unreadable.empty()) << report.Unreadable[0];
        }
      }
      for (const std::string& file : files) In(board, [&] { std::filesystem::remove(file); });

      // Callers write notes to players of the other boards.
      if (!reliable && chance(0.6)) {
        const std::string& to = boards[(std::find(boards.begin(), boards.end(), board) -
                                        boards.begin() + 1 + random() % 2) %
                                       boards.size()];
        const std::string text = "note " + std::to_string(++notes) + " from " + board;
        WriteNote(board, "PLAYER " + std::to_string(random() % 5), "PLAYER " + std::to_string(random() % 40),
                  to, text);
        sent[to].insert(text);
      }

      // The board's packet, carried to each other board: or lost, doubled, delayed.
      const ExportReport made = Export(board, "../out-" + FolderOf(board));
      const std::string bytes = In(board, [&] { return Read(made.Path); });
      In(board, [&] { std::filesystem::remove(made.Path); });
      for (const std::string& other : boards) {
        if (other == board) continue;
        if (reliable) {
          inbox[other].push_back({bytes, round + 1});
          continue;
        }
        if (chance(0.3)) continue;  // lost
        const int copies = chance(0.2) ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
          inbox[other].push_back({bytes, round + 1 + static_cast<int>(random() % 6)});
        }
      }
    }
    // Board B's league state: saved by a backup, lost, and put back from that old backup.
    In("Board B", [&] {
      if (round == kBackupRound) backup = Read(kLeagueStateFileName);
      if (round == kLossRound) {
        ASSERT_TRUE(std::filesystem::remove(kLeagueStateFileName));
      }
      if (round == kRestoreRound) Write(kLeagueStateFileName, backup);
    });
  }
  ASSERT_GT(notes, 100);

  for (const std::string& board : boards) {
    SCOPED_TRACE(board);
    std::multiset<std::string> stored;
    std::size_t waiting = 0;
    for (const NumberedNote& n : NotesAt(board)) {
      if (platform::TrimRight(n.Note.ToBbs) == board) {
        stored.insert(std::string(platform::TrimRight(n.Note.Text[0])));
      } else if (n.Note.Status == messages::kNoteLive) {
        ++waiting;
      }
    }
    EXPECT_EQ(stored, sent[board]) << "every note stored exactly once";
    EXPECT_EQ(waiting, 0u) << "a note still waits for its acknowledgement";
    const LeagueState state = In(board, [] {
      return ParseLeagueState(Read(kLeagueStateFileName));
    });
    EXPECT_TRUE(state.Seen.empty()) << "acknowledgements still owed";
  }
}

}  // namespace
}  // namespace marlo::sysop
