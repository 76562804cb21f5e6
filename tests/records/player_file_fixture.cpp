/*
 * Sets up each player-file test and supplies its file helpers. SetUp runs the door fixture first,
 * then moves the process into a fresh scratch directory and fixes the BBS name and the clock.
 * Every relative file name a test uses therefore lands in that directory. The helpers read and
 * write whole files as raw bytes, and turn record lists into the player file's fixed-size records
 * and back.
 */
#include "records/player_file_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bbs/caller_state.h"
#include "platform/console.h"
#include "platform/text_field.h"
#include "records/visit_values.h"

namespace marlo::records {

void PlayerFileTest::SetUp() {
  DoorFixture::SetUp();
  previousDir_ = std::filesystem::current_path();
  dir_ = std::make_unique<test::TempDir>();
  std::filesystem::current_path(dir_->Path());
  bbs::Caller().BbsName = "The Marlo Test BBS";
  StartClockAt("1996-03-10T12:00:00");
}

void PlayerFileTest::TearDown() {
  // The working directory is restored before the scratch directory is deleted, so the process
  // never sits in a removed directory.
  std::filesystem::current_path(previousDir_);
  dir_.reset();
  DoorFixture::TearDown();
}

void PlayerFileTest::Type(const std::string& keys) { platform::ConsoleFeedKeyboard(keys); }

PlayerRecord PlayerFileTest::Player(const std::string& name, double score, const std::string& date,
                                    int playsToday, int totalPlays) {
  PlayerRecord record;
  record.CreatedMonth = "03";
  record.Name = platform::FitField(name, 30);
  record.Score = score;
  record.LastPlayDate = date;
  record.PlaysToday = static_cast<std::int16_t>(playsToday);
  record.TotalPlays = static_cast<std::int16_t>(totalPlays);
  return record;
}

void PlayerFileTest::WritePlayers(const std::vector<PlayerRecord>& records) {
  std::string bytes;
  for (const PlayerRecord& record : records) {
    const PlayerRecordBytes encoded = EncodePlayerRecord(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  WriteWholeFile(kPlayerFileName, bytes);
}

std::vector<PlayerRecord> PlayerFileTest::ReadPlayers() {
  const std::string bytes = ReadWholeFile(kPlayerFileName);
  // This check is non-fatal. A file whose length is not a whole number of records is reported, but
  // it is still decoded.
  EXPECT_EQ(bytes.size() % kPlayerRecordSize, 0u);
  return DecodePlayerRecords(
      std::span(reinterpret_cast<const platform::Byte*>(bytes.data()), bytes.size()));
}

std::string PlayerFileTest::ReadWholeFile(const std::string& name) {
  // A missing file gives an empty string, because the stream fails to open and the two iterators
  // compare equal at once.
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PlayerFileTest::WriteWholeFile(const std::string& name, const std::string& content) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << content;
}

}  // namespace marlo::records
