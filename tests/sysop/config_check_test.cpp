#include "sysop/config_check.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"

namespace marlo::sysop {
namespace {

std::vector<std::string> ExampleLines() {
  return platform::ReadTextLines(std::string(MARLO_TEST_DATA) + "/../../examples/MARLO.CFG");
}

// Every drop file exists except GONE.SYS; PCBDIR is set.
ConfigCheckEnvironment Environment() {
  return {[](const std::string& path) { return path.find("GONE") == std::string::npos; },
          [](const std::string& path) { return path; },
          [](const char* name) -> const char* {
            return std::string(name) == "PCBDIR" ? "/bbs/node1/" : nullptr;
          }};
}

const ConfigLineCheck& Line(const ConfigCheck& check, int n) {
  for (const ConfigLineCheck& line : check.Lines) {
    if (line.Line == n) return line;
  }
  static const ConfigLineCheck none;
  ADD_FAILURE() << "no line " << n;
  return none;
}

TEST(ConfigCheckTest, TheExampleConfigurationRunsAndEachLineSaysWhatTheDoorReads) {
  const ConfigCheck check = CheckConfiguration(ExampleLines(), Environment());
  EXPECT_TRUE(check.Runs());
  ASSERT_EQ(check.Lines.size(), 37u);
  for (const ConfigLineCheck& line : check.Lines) {
    EXPECT_EQ(line.Level, CheckLevel::Ok) << line.Line << ": " << line.Problem;
    EXPECT_FALSE(line.Meaning.empty()) << line.Line;
  }
  EXPECT_EQ(Line(check, 1).Value, "DOOR.SYS (DOOR.SYS)");
  EXPECT_EQ(Line(check, 2).Value, "The Marlo Test BBS");
  EXPECT_EQ(Line(check, 13).Value, "240 seconds");
  EXPECT_EQ(Line(check, 17).Value, "level 10: 5 games, 30 minutes");
  EXPECT_EQ(Line(check, 19).Value, "unused");
  EXPECT_EQ(Line(check, 37).Value, "yes");
}

// Each broken line is named with what the door makes of it.
TEST(ConfigCheckTest, BrokenLinesAreNamedAsErrorsOrWarnings) {
  const struct {
    int Line;
    const char* Text;
    CheckLevel Level;
    const char* Value;
    const char* Problem;
  } cases[] = {
      {1, "GONE.SYS", CheckLevel::Error, "", "names no drop file"},
      {1, "C:\\BBS\\GONE\\DOOR.SYS", CheckLevel::Error, "", "not there"},
      {1, "%PCBDIR%door.sys", CheckLevel::Ok, "/bbs/node1/DOOR.SYS (DOOR.SYS)", ""},
      {2, "", CheckLevel::Warning, "", "empty"},
      {2, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", CheckLevel::Warning, "", "first 35"},
      {6, "0", CheckLevel::Warning, "1", "1 game a day"},
      {6, "five", CheckLevel::Warning, "1", "1 game a day"},
      {6, "4 games", CheckLevel::Warning, "4 games", "leading number"},
      {7, "28", CheckLevel::Warning, "none", "no carry-over"},
      {8, "", CheckLevel::Error, "", "file name or NONE"},
      {11, "none", CheckLevel::Ok, "none", ""},
      {12, "3", CheckLevel::Warning, "2", "reads as 2"},
      {13, "5", CheckLevel::Warning, "299 seconds", "299 seconds"},
      {13, "1", CheckLevel::Warning, "299 seconds", "299 seconds"},
      {13, "3", CheckLevel::Ok, "180 seconds", ""},
      {15, "maybe", CheckLevel::Warning, "yes", "reads as on"},
      {15, "n", CheckLevel::Ok, "no", ""},
      {17, "10=5/30", CheckLevel::Warning, "no rule", "LLL=GG/TT"},
      {18, "020=00/45", CheckLevel::Warning, "no rule", "never applies"},
      {27, "2300/0100", CheckLevel::Error, "", "configuration error"},
      {28, "1200-1300", CheckLevel::Error, "", "configuration error"},
      {29, "1200/1300", CheckLevel::Ok, "closed 12:00 and 13:00", ""},
      {33, "yes", CheckLevel::Warning, "no", "neither Y nor N"},
      {35, "-2", CheckLevel::Warning, "-2", "no entry"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = ExampleLines();
    lines[static_cast<std::size_t>(c.Line - 1)] = c.Text;
    const ConfigCheck check = CheckConfiguration(lines, Environment());
    const ConfigLineCheck& line = Line(check, c.Line);
    SCOPED_TRACE(std::to_string(c.Line) + " \"" + c.Text + "\": " + line.Problem);
    EXPECT_EQ(line.Level, c.Level);
    if (*c.Value != '\0') {
      EXPECT_EQ(line.Value, c.Value);
    }
    EXPECT_NE(line.Problem.find(c.Problem), std::string::npos);
    EXPECT_EQ(check.Runs(), c.Level != CheckLevel::Error);
    for (const ConfigLineCheck& other : check.Lines) {
      if (other.Line != c.Line) {
        EXPECT_EQ(other.Level, CheckLevel::Ok) << other.Line;
      }
    }
  }
}

TEST(ConfigCheckTest, MissingLinesStopTheDoor) {
  std::vector<std::string> lines = ExampleLines();
  lines.resize(30);
  const ConfigCheck check = CheckConfiguration(lines, Environment());
  EXPECT_FALSE(check.Runs());
  ASSERT_EQ(check.Lines.size(), 37u);
  EXPECT_EQ(Line(check, 31).Level, CheckLevel::Error);
  EXPECT_NE(Line(check, 37).Problem.find("missing"), std::string::npos);
}

// A GTUSER.BBS drop file puts the port and node after line 4; the game's lines move down two.
TEST(ConfigCheckTest, AGtuserDropFileMovesTheGameLinesDownTwo) {
  std::vector<std::string> lines = ExampleLines();
  lines[0] = "GTUSER.BBS";
  lines.insert(lines.begin() + 4, {"2", "0"});
  const ConfigCheck check = CheckConfiguration(lines, Environment());
  EXPECT_TRUE(check.Runs());
  EXPECT_EQ(Line(check, 5).Meaning, "COM port (GTUSER.BBS)");
  EXPECT_EQ(Line(check, 6).Level, CheckLevel::Warning) << "node 0 reads as 1";
  EXPECT_EQ(Line(check, 8).Meaning, "games per day");
  EXPECT_EQ(Line(check, 39).Meaning, "message centre");

  lines.pop_back();
  EXPECT_FALSE(CheckConfiguration(lines, Environment()).Runs()) << "line 39 is needed now";
}

}  // namespace
}  // namespace marlo::sysop
