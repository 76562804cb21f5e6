// A visit for the player-file tests: the door framework's test visit (local caller, headless
// console, test clock, door exit recorded) run in a fresh scratch directory at a fixed date, with
// fresh run values, and helpers to lay down or read back MARLO.USR.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "door/door_fixture.h"
#include "records/player_record.h"
#include "support/temp_dir.h"

namespace marlo::records {

class PlayerFileTest : public door::DoorFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A record as a player of the month would have it.
  static PlayerRecord Player(const std::string& name, double score,
                             const std::string& date = "03-10-96", int playsToday = 1,
                             int totalPlays = 1);

  static void WritePlayers(const std::vector<PlayerRecord>& records);
  static std::vector<PlayerRecord> ReadPlayers();
  static std::string ReadWholeFile(const std::string& name);
  static void WriteWholeFile(const std::string& name, const std::string& content);
  // Keys as if typed at the local keyboard, for the screens that wait for them.
  static void Type(const std::string& keys);

  std::string previousDir_;
  std::unique_ptr<test::TempDir> dir_;
};

}  // namespace marlo::records
