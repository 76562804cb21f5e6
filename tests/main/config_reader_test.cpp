#include "main/config_reader.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/config_lines.h"
#include "platform/error.h"
#include "records/visit_values.h"

namespace marlo::mainseq {
namespace {

using records::IsNoneFileName;
using test::ConfigLines;
using test::ConfigWith;

// The example configuration that ships with the door, lines 5 to 37.
TEST(ConfigReaderTest, ReadsTheExampleConfiguration) {
  std::ifstream in(std::string(MARLO_TEST_DATA) + "/../../examples/MARLO.CFG", std::ios::binary);
  ASSERT_TRUE(in);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 37u);
  const GameConfig config = ParseGameConfig(std::span(lines).subspan(kFirstGameConfigLine - 1));
  EXPECT_EQ(config.GamesPerDay, 5);
  EXPECT_EQ(config.GamesPerDayText, "5");
  EXPECT_EQ(config.CarryOverDays, 3);
  EXPECT_EQ(config.PlainBulletin, "MARLOBUL.TXT");
  EXPECT_EQ(config.AnsiBulletin, "MARLOBUL.ANS");
  EXPECT_TRUE(IsNoneFileName(config.PlainHallOfFameCopy));
  EXPECT_EQ(config.KeyboardTimeout, 240);
  EXPECT_EQ(config.GameTimeLimit, 30);
  EXPECT_TRUE(config.MonthlyMaintenance);
  EXPECT_TRUE(config.SysopUnlimited);
  EXPECT_EQ(config.LevelRules[0].Level, 10);
  EXPECT_EQ(config.LevelRules[0].Games, 5);
  EXPECT_EQ(config.LevelRules[0].Minutes, 30);
  EXPECT_EQ(config.LevelRules[1].Level, 20);
  EXPECT_EQ(config.LevelRules[2].Level, 0);
  EXPECT_EQ(config.InterBbsActive, 0);
  EXPECT_FALSE(config.InstructionsAnswerRequired);
  EXPECT_EQ(config.ListLength, 10);
  EXPECT_EQ(config.HallOfFameLength, 0);
  EXPECT_FALSE(config.FileUnderAlias);
  EXPECT_TRUE(config.MessageCentre);
}

TEST(ConfigReaderTest, GamesPerDay) {
  struct Case {
    const char* Line;
    int Games;
    const char* Text;
  } cases[] = {
      {"3", 3, "3"}, {" 3", 3, " 3"}, {"3 games", 3, "3 games"}, {"0", 1, "1"},
      {"", 1, "1"},  {"-4", 1, "1"},  {"2.5", 2, "2.5"},         {"99999", 32767, "99999"},
  };
  for (const Case& c : cases) {
    const GameConfig config = ConfigWith({{6, c.Line}});
    EXPECT_EQ(config.GamesPerDay, c.Games) << '"' << c.Line << '"';
    EXPECT_EQ(config.GamesPerDayText, c.Text) << '"' << c.Line << '"';
  }
}

TEST(ConfigReaderTest, NumericLinesAndTheirDefaults) {
  struct Case {
    int Line;
    const char* Text;
    int Expected;
  } cases[] = {
      {7, "1", 1},      {7, "27", 27},     {7, "28", 0},      {7, "0", 0},     {7, "-3", 0},
      {7, "", 0},       {12, "1", 1},      {12, "2", 2},      {12, "3", 2},    {12, "0", 2},
      {13, "3", 180},   {13, "2", 120},    {13, "5", 299},    {13, "1", 299},  {13, "", 299},
      {13, "1.9", 299},  // 114 seconds, below the range
      {13, "2.5", 150}, {13, "4.95", 297}, {13, "4.99", 299}, {13, "-3", 299}, {14, "0", 0},
      {14, "45", 45},   {14, "x", 0},      {32, "0", 0},      {32, "1", 1},    {34, "0", 32766},
      {34, "5", 5},     {34, "", 32766},   {35, "0", 0},      {35, "12", 12},
  };
  for (const Case& c : cases) {
    const GameConfig config = ConfigWith({{c.Line, c.Text}});
    int actual = 0;
    switch (c.Line) {
      case 7:
        actual = config.CarryOverDays;
        break;
      case 12:
        actual = config.Line12;
        break;
      case 13:
        actual = config.KeyboardTimeout;
        break;
      case 14:
        actual = config.GameTimeLimit;
        break;
      case 32:
        actual = config.InterBbsActive;
        break;
      case 34:
        actual = config.ListLength;
        break;
      case 35:
        actual = config.HallOfFameLength;
        break;
    }
    EXPECT_EQ(actual, c.Expected) << "line " << c.Line << " \"" << c.Text << '"';
  }
}

TEST(ConfigReaderTest, YesNoLines) {
  struct Case {
    const char* Text;
    bool Maintenance;  // line 15: only "N" turns it off
    bool Yes;          // lines 16, 33, 36, 37: only "Y" is yes
  } cases[] = {
      {"Y", true, true},  {"y", true, true}, {"N", false, false},  {"n", false, false},
      {"x", true, false}, {"", true, false}, {"YES", true, false}, {"N ", true, false},
  };
  for (const Case& c : cases) {
    const GameConfig config =
        ConfigWith({{15, c.Text}, {16, c.Text}, {33, c.Text}, {36, c.Text}, {37, c.Text}});
    EXPECT_EQ(config.MonthlyMaintenance, c.Maintenance) << '"' << c.Text << '"';
    EXPECT_EQ(config.SysopUnlimited, c.Yes) << '"' << c.Text << '"';
    EXPECT_EQ(config.InstructionsAnswerRequired, c.Yes) << '"' << c.Text << '"';
    EXPECT_EQ(config.FileUnderAlias, c.Yes) << '"' << c.Text << '"';
    EXPECT_EQ(config.MessageCentre, c.Yes) << '"' << c.Text << '"';
  }
}

TEST(ConfigReaderTest, FileNameLines) {
  const GameConfig config =
      ConfigWith({{8, "TOP.TXT   "}, {9, "  TOP.ANS"}, {10, "none  "}, {11, "/bbs/hof.ans"}});
  EXPECT_EQ(config.PlainBulletin, "TOP.TXT");
  EXPECT_EQ(config.AnsiBulletin, "  TOP.ANS");
  EXPECT_EQ(config.PlainHallOfFameCopy, "none");
  EXPECT_EQ(config.AnsiHallOfFameCopy, "/bbs/hof.ans");

  struct Case {
    const char* Name;
    bool None;
  } cases[] = {{"NONE", true},   {"none", true},      {"NoNe  ", true},
               {" NONE", false}, {"NONE.TXT", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsNoneFileName(c.Name), c.None) << '"' << c.Name << '"';
}

TEST(ConfigReaderTest, LevelRules) {
  struct Case {
    const char* Line;
    int Level;
    int Games;
    int Minutes;
  } cases[] = {
      {"010=05/30", 10, 5, 30},  {"10=5/30", 0, 0, 0},   {"010=05/30 ", 0, 0, 0},
      {"255=99/00", 255, 99, 0}, {"010-05/30", 0, 0, 0}, {"010=05-30", 0, 0, 0},
      {" 10= 5/ 9", 10, 5, 9},   {"abc=de/fg", 0, 0, 0}, {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const LevelRule rule = ParseLevelRule(c.Line);
    EXPECT_EQ(rule.Level, c.Level) << c.Line;
    EXPECT_EQ(rule.Games, c.Games) << c.Line;
    EXPECT_EQ(rule.Minutes, c.Minutes) << c.Line;
  }
  const GameConfig config = ConfigWith({{26, "100=07/20"}});
  EXPECT_EQ(config.LevelRules[9].Level, 100);
  EXPECT_EQ(config.LevelRules[9].Games, 7);
}

TEST(ConfigReaderTest, TooFewLinesIsAFailure) {
  std::vector<std::string> lines = ConfigLines();
  lines.pop_back();
  try {
    ParseGameConfig(lines);
    FAIL() << "accepted 32 lines";
  } catch (const platform::DoorError& e) {
    EXPECT_EQ(e.Number(), platform::kInputPastEnd);
  }
}

TEST(ConfigReaderTest, DefaultsForARunWithoutAFile) {
  const GameConfig config;
  EXPECT_EQ(config.GamesPerDay, 1);
  EXPECT_EQ(config.GamesPerDayText, "1");
  EXPECT_EQ(config.KeyboardTimeout, 299);
  EXPECT_TRUE(IsNoneFileName(config.PlainBulletin));
  EXPECT_TRUE(IsNoneFileName(config.AnsiHallOfFameCopy));
  EXPECT_EQ(config.ListLength, 32766);
  EXPECT_TRUE(config.MonthlyMaintenance);

  // Every other line's default is what an empty line reads as.
  GameConfig fromEmptyLines = ParseGameConfig(std::vector<std::string>(kGameConfigLineCount));
  EXPECT_EQ(fromEmptyLines.PlainBulletin, "");
  EXPECT_EQ(fromEmptyLines.Blackouts[0], "");
  fromEmptyLines.PlainBulletin = fromEmptyLines.AnsiBulletin = "NONE";
  fromEmptyLines.PlainHallOfFameCopy = fromEmptyLines.AnsiHallOfFameCopy = "NONE";
  fromEmptyLines.Blackouts.fill("XXXX/YYYY");
  EXPECT_TRUE(fromEmptyLines == config);
}

}  // namespace
}  // namespace marlo::mainseq
