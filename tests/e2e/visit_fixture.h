// A caller's visit to the real door, as a BBS starts it: a configuration file and a DOOR.SYS in
// a scratch directory, the caller on a pseudo-terminal, the clock and the shuffles fixed. The
// caller's screen is read through libvterm.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/door_process.h"
#include "e2e/harness/door_wait.h"
#include "game/card.h"
#include "game/computer_player.h"
#include "game/hand.h"
#include "records/player_record.h"
#include "support/config_lines.h"
#include "support/temp_dir.h"

namespace marlo::e2e {

using namespace std::chrono_literals;

// The 37 configuration lines of the visits below: this BBS and its sysop, then the tests' working
// set without carry-over days and with one security-level rule (level 10: 5 games of 30 minutes);
// tests change single lines.
inline std::array<std::string, 37> DefaultConfigLines() {
  std::array<std::string, 37> lines = {"DOOR.SYS", "The Marlo Test BBS", "Jane", "Sysop"};
  const std::vector<std::string> game = test::ConfigLines({{7, "0"}, {18, "000=00/00"}});
  std::copy(game.begin(), game.end(), lines.begin() + 4);
  return lines;
}

// A caller of security level 10 with an hour left, who is not the sysop.
inline constexpr char kDoorSys[] =
    "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nN\r\nN\r\nN\r\nJohn Doe\r\nSpringfield\r\n"
    "555-1234\r\n555-1234\r\nSECRET\r\n10\r\n5\r\n02-14-96\r\n3600\r\n60\r\nGR\r\n24\r\nN\r\n"
    "1\r\n1\r\n12-31-99\r\n7\r\nZ\r\n0\r\n0\r\n0\r\n9999\r\n01-01-70\r\n";

inline constexpr char kVisitClock[] = "1996-02-15T14:05:09";

// MARLO.USR as the records hold it.
inline std::string PlayerFileBytes(const std::vector<records::PlayerRecord>& players) {
  std::string bytes;
  for (const records::PlayerRecord& player : players) {
    const records::PlayerRecordBytes record = records::EncodePlayerRecord(player);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// Last month's players, as the visits' first game of February finds them: JOHN DOE won January
// with 500, before ALICE (300) and BOB (40).
inline std::vector<records::PlayerRecord> JanuaryPlayers() {
  std::vector<records::PlayerRecord> players;
  for (const auto& [name, score] :
       {std::pair{"ALICE", 300.0}, {"JOHN DOE", 500.0}, {"BOB", 40.0}}) {
    records::PlayerRecord record;
    record.CreatedMonth = "01";
    record.Name = name;
    record.Score = score;
    record.TotalPlays = 12;
    record.LastPlayDate = "01-30-96";
    record.PlaysToday = 2;
    players.push_back(record);
  }
  return players;
}

class VisitTest : public ::testing::Test {
 protected:
  VisitTest() : config_(DefaultConfigLines()) {}

  // Configuration line n (1..37).
  void SetConfigLine(int n, std::string text) { config_.at(n - 1) = std::move(text); }

  // Starts the door for the caller with the shuffles of `seed` at 14:05:09 on 15 February 1996.
  DoorProcess& Start(unsigned seed, const char* clock = kVisitClock) {
    DoorOptions options = VisitOptions(clock);
    options.Env.emplace_back("MARLO_TEST_SEED", std::to_string(seed));
    return Launch(std::move(options));
  }

  // The configuration file and the drop file written, the clock fixed; the shuffles are the
  // door's own.
  DoorOptions VisitOptions(const char* clock = kVisitClock) {
    std::string cfg;
    for (const std::string& line : config_) cfg += line + "\r\n";
    dir_.Write(configName_, cfg);
    dir_.Write(dropFileName_, dropFile_);
    DoorOptions options = launch_;
    options.WorkDir = std::filesystem::absolute(dir_.Path()).string();
    if (options.Args.empty()) options.Args = {configName_};
    options.Env = {{"MARLO_TEST_CLOCK", clock}};
    options.Env.insert(options.Env.end(), extraEnv_.begin(), extraEnv_.end());
    return options;
  }

  DoorProcess& Launch(DoorOptions options) {
    door_ = std::make_unique<DoorProcess>(program_, std::move(options));
    return *door_;
  }

  DoorProcess& Door() { return *door_; }
  EmulatedScreen& Screen() { return door_->Caller(); }

  // Reads the door's output until the door waits for a key, or has ended, or ten seconds passed.
  void Settle() { SettleDoor(*door_); }

  // Reads the door's output until it has been quiet for `quiet` (giving up after 50 rounds of it).
  void ReadUntilQuiet(std::chrono::milliseconds quiet) { e2e::ReadUntilQuiet(*door_, quiet); }

  // Types a key once the door waits for one, then lets the door answer it: its first answer is
  // waited for (up to a second, for a key the door takes in silence), so a door slowed down (by
  // the sanitizers, say) is not taken to be still waiting at the question just answered.
  void Key(std::string_view key) {
    Settle();
    const std::size_t before = door_->CallerBytes().size();
    door_->TypeCaller(key);
    door_->WaitUntil([&] { return door_->CallerBytes().size() != before || !door_->Running(); },
                     std::chrono::seconds(1));
    Settle();
  }

  // Plays the game on the table until "Play Again?" or the daily-limit screen, making the move
  // ThrowForUpCard gives at every prompt.
  void PlayToTheEnd();

  bool FileExists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  // MARLO.USR in the visit's directory, record by record; none when there is no file, as the
  // door reads it.
  std::vector<records::PlayerRecord> ReadPlayers() const {
    const std::string bytes = dir_.ReadIfThere(records::kPlayerFileName).value_or("");
    EXPECT_EQ(bytes.size() % records::kPlayerRecordSize, 0u) << "a cut-off record";
    return records::DecodePlayerRecords(
        std::span(reinterpret_cast<const platform::Byte*>(bytes.data()), bytes.size()));
  }
  void WritePlayers(const std::vector<records::PlayerRecord>& players) const {
    dir_.Write(records::kPlayerFileName, PlayerFileBytes(players));
  }
  // A file of tests/data/e2e, byte for byte.
  static std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(MARLO_TEST_DATA) + "/e2e/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The visit ended normally: exit status 0 after the goodbye lines, the drop file written back.
  void ExpectBackAtTheBbs() {
    const ExitStatus status = door_->WaitForExit();
    ASSERT_TRUE(status.Exited) << Screen().Dump();
    EXPECT_EQ(status.Code, 0);
    EXPECT_TRUE(Screen().Contains("Thank you for using MARLO")) << Screen().Dump();
    EXPECT_TRUE(FileExists(dropFileName_));
  }

  test::TempDir dir_;
  std::array<std::string, 37> config_;
  std::vector<std::pair<std::string, std::string>> extraEnv_;
  // How the door is started and finds its caller (the BBS's way); its drop file and program.
  DoorOptions launch_;
  std::string configName_ = "MARLO.CFG";
  std::string dropFileName_ = "DOOR.SYS";
  std::string dropFile_ = kDoorSys;
  std::string program_ = MARLO_BINARY;
  std::unique_ptr<DoorProcess> door_;
};

// The left columns of the six card boxes of a hand.
inline constexpr int kCardCols[] = {1, 11, 21, 31, 41, 51};

// A card as the table shows it: the rank two cells into the box's second inside row, the suit
// symbol five cells in on the fourth.
inline game::Card CardOnScreen(const EmulatedScreen& screen, int boxRow, int boxCol) {
  return {static_cast<char>(screen.CellAt(boxRow + 2, boxCol + 2).Char),
          static_cast<char>('0' + screen.CellAt(boxRow + 4, boxCol + 6).Char)};
}

inline game::Hand HandOnScreen(const EmulatedScreen& screen, int boxRow) {
  game::Hand hand{};
  for (int k = 0; k < 6; ++k) hand[k] = CardOnScreen(screen, boxRow, kCardCols[k]);
  return hand;
}

// The player's move on the table as it stands: keep every pair, take the up-card or keep a drawn
// card only when it pairs a single card. The number of the card to throw for it, or empty when
// the up-card pairs nothing.
inline std::string ThrowForUpCard(const EmulatedScreen& screen) {
  const game::HandAnalysis a =
      game::AnalyseHand(HandOnScreen(screen, 17), CardOnScreen(screen, 9, 21));
  if (a.MatchPosition == 0 || a.ThrowPosition == 0) return {};
  return std::to_string(a.ThrowPosition);
}

inline void VisitTest::PlayToTheEnd() {
  for (int step = 0; step < 200; ++step) {
    Settle();
    const EmulatedScreen& screen = Screen();
    if (screen.Contains("Play Again?") || screen.Contains("maximum number")) return;
    const std::string card = ThrowForUpCard(screen);
    if (screen.CursorRow() == 16 && screen.CursorCol() == 41) {  // the command prompt
      Key(card.empty() ? "D" : "T");
      if (!card.empty()) door_->TypeCaller(card);
    } else if (screen.CursorRow() == 15 && screen.CursorCol() == 41) {  // the discard prompt
      door_->TypeCaller(card.empty() ? "\r" : card);
    } else {
      FAIL() << "no prompt\n" << screen.Dump();
    }
  }
  FAIL() << "the game did not end\n" << Screen().Dump();
}

}  // namespace marlo::e2e
