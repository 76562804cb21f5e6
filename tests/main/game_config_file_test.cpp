#include "main/game_config_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bbs/caller_state.h"
#include "support/config_lines.h"
#include "platform/error.h"
#include "platform/text_field.h"
#include "session/configuration_file.h"
#include "support/process_state.h"
#include "support/temp_dir.h"

namespace marlo::mainseq {
namespace {

using test::ConfigLines;

// A whole configuration file: the four start-up lines (drop file first), any lines that follow
// them, then the game's lines 5 to 37 with line 6 set to `games`.
std::string ConfigFile(const std::string& dropFile, const std::vector<std::string>& afterHead,
                       const std::string& games) {
  std::vector<std::string> lines = {dropFile, "Test BBS", "Jane", "Sysop"};
  lines.insert(lines.end(), afterHead.begin(), afterHead.end());
  for (const std::string& line : ConfigLines({{6, games}})) lines.push_back(line);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class GameConfigFileTest : public marlo::test::ProcessStateTest {
 protected:
  marlo::test::TempDir dir_;
};

// A local visit opens nothing at start-up: the game reads the named file itself, past the lines
// start-up would have taken (two more after a GTUSER.BBS drop file), or runs with the defaults.
TEST_F(GameConfigFileTest, LocalVisitReadsTheNamedFileOrRunsWithDefaults) {
  struct Case {
    const char* What;
    const char* DropFile;  // nullptr: no such file
    std::vector<std::string> AfterHead;
    int Games;
  } cases[] = {
      {"no file: every default", nullptr, {}, 1},
      {"plain drop file", "DOOR.SYS", {}, 7},
      {"GTUSER.BBS: port and node lines skipped", " c:\\gt\\gtuser.bbs ", {"2", "3"}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string name = dir_ / "node1.cfg";
    if (c.DropFile != nullptr) {
      dir_.Write("node1.cfg", ConfigFile(c.DropFile, c.AfterHead, std::to_string(c.Games)));
    }
    // The command line reaches the door upper-cased; the file is found in any case.
    bbs::Caller().CommandTail = platform::UpperCase(name);
    const GameConfig config = ReadGameConfig();
    EXPECT_EQ(config.GamesPerDay, c.Games);
    EXPECT_EQ(config.Blackouts[0], "XXXX/YYYY");
    EXPECT_FALSE(session::Configuration().IsOpen);
    std::filesystem::remove(name);
  }
}

// After door start-up the file is open at line 5: the game reads on from there and closes it.
TEST_F(GameConfigFileTest, ReadsOnFromWhereStartUpStopped) {
  dir_.Write("NODE2.CFG", ConfigFile("DOOR.SYS", {}, "4"));
  session::OpenConfiguration(dir_ / "NODE2.CFG");
  for (int line = 1; line <= 4; ++line) session::ReadConfigurationLine();
  EXPECT_EQ(ReadGameConfig().GamesPerDay, 4);
  EXPECT_FALSE(session::Configuration().IsOpen);
}

TEST_F(GameConfigFileTest, AFileWithTooFewLinesIsAFailure) {
  std::string contents = ConfigFile("DOOR.SYS", {}, "4");
  contents.resize(contents.size() - 3);  // line 37 gone
  dir_.Write("NODE3.CFG", contents);
  bbs::Caller().CommandTail = dir_ / "NODE3.CFG";
  try {
    ReadGameConfig();
    FAIL() << "accepted 36 lines";
  } catch (const platform::DoorError& e) {
    EXPECT_EQ(e.Number(), platform::kInputPastEnd);
  }
}

}  // namespace
}  // namespace marlo::mainseq
