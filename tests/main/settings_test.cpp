#include "main/settings.h"

#include <gtest/gtest.h>

#include "support/config_lines.h"

namespace marlo::mainseq {
namespace {

using test::ConfigWith;

bbs::CallerState Caller(std::int32_t level, std::int16_t minutesLeft, std::int16_t isSysop = 0) {
  bbs::CallerState caller;
  caller.UserName = "John Smith";
  caller.SecurityLevel = level;
  caller.MinutesLeft = minutesLeft;
  caller.IsSysop = isSysop;
  caller.DropFileType = 3;
  caller.UserRecord = 5;
  return caller;
}

TEST(SettingsTest, GamesAndGameTimeByLevel) {
  // Line 6: 3 games; line 14: 20 minutes; rules for levels 10 and 20 (20 with TT 0), a rule
  // with games 0 for level 30, and a second rule for level 10 that never applies.
  const GameConfig config = ConfigWith({{6, "3"},
                                        {14, "20"},
                                        {17, "010=05/30"},
                                        {18, "020=08/00"},
                                        {19, "030=00/50"},
                                        {20, "010=09/09"}});
  const GameConfig noTime = ConfigWith({{6, "3"}, {14, "0"}, {17, "010=05/30"}});
  const GameConfig interBbs = ConfigWith({{6, "3"}, {14, "20"}, {17, "010=05/30"}, {32, "1"}});
  struct Case {
    const char* What;
    const GameConfig& Config;
    std::int32_t Level;
    std::int16_t MinutesLeft;
    int Games;
    const char* Text;
    int Time;
  } cases[] = {
      {"no rule for the level", config, 40, 60, 3, "3", 20},
      {"first matching rule", config, 10, 60, 5, "5", 30},
      {"rule time 0: minutes left", config, 20, 60, 8, "8", 60},
      {"games 0 is no rule", config, 30, 60, 3, "3", 20},
      {"level 0: minutes left, no rule", config, 0, 60, 3, "3", 60},
      {"level 0 with little time", config, 0, 7, 3, "3", 7},
      {"minutes left below the rule", config, 10, 12, 5, "5", 12},
      {"line 14 zero: minutes left", noTime, 40, 55, 3, "3", 55},
      {"line 14 zero, rule applies", noTime, 10, 55, 5, "5", 30},
      {"inter-BBS keeps line 6", interBbs, 10, 60, 3, "3", 30},
  };
  for (const Case& c : cases) {
    const RunSettings run = DeriveRunSettings(c.Config, Caller(c.Level, c.MinutesLeft));
    EXPECT_EQ(run.GamesAllowed, c.Games) << c.What;
    EXPECT_EQ(run.GamesAllowedText, c.Text) << c.What;
    EXPECT_EQ(run.GameTimeLimit, c.Time) << c.What;
  }
}

TEST(SettingsTest, SysopPlaysWithoutLimit) {
  const GameConfig unlimited = ConfigWith({{6, "3"}, {7, "5"}, {14, "20"}, {16, "y"}});
  const RunSettings sysop = DeriveRunSettings(unlimited, Caller(100, 90, 1));
  EXPECT_EQ(sysop.GamesAllowed, 99);
  EXPECT_EQ(sysop.GamesAllowedText, "99");
  EXPECT_EQ(sysop.GameTimeLimit, 90);
  EXPECT_EQ(sysop.CarryOverDays, 0);

  const RunSettings caller = DeriveRunSettings(unlimited, Caller(100, 90, 0));
  EXPECT_EQ(caller.GamesAllowed, 3);
  EXPECT_EQ(caller.CarryOverDays, 5);

  const GameConfig limited = ConfigWith({{6, "3"}, {16, "N"}});
  EXPECT_EQ(DeriveRunSettings(limited, Caller(100, 90, 1)).GamesAllowed, 3);
}

TEST(SettingsTest, CarryOverNeedsMonthlyMaintenance) {
  EXPECT_EQ(DeriveRunSettings(ConfigWith({{7, "2"}, {15, "Y"}}), Caller(10, 60)).CarryOverDays, 2);
  EXPECT_EQ(DeriveRunSettings(ConfigWith({{7, "2"}, {15, "n"}}), Caller(10, 60)).CarryOverDays, 0);
}

TEST(SettingsTest, PlayerName) {
  struct Case {
    const char* What;
    const char* Line36;
    std::int16_t DropFileType;
    const char* Alias;
    const char* Name;
  } cases[] = {
      {"user name", "N", 3, "Zorro", "JOHN SMITH                    "},
      {"alias with DOOR.SYS", "Y", 3, "Zorro", "ZORRO                         "},
      {"alias of 2 characters", "Y", 3, "Zo", "JOHN SMITH                    "},
      {"alias without DOOR.SYS", "y", 1, "Zorro", "JOHN SMITH                    "},
      {"empty alias", "Y", 3, "", "JOHN SMITH                    "},
      {"long alias cut to 30", "Y", 3, "the quite remarkably long alias name",
       "THE QUITE REMARKABLY LONG ALIA"},
  };
  for (const Case& c : cases) {
    bbs::CallerState caller = Caller(10, 60);
    caller.DropFileType = c.DropFileType;
    caller.UserAlias = c.Alias;
    const std::string name = PlayerNameFor(ConfigWith({{36, c.Line36}}), caller);
    EXPECT_EQ(name, c.Name) << c.What;
    EXPECT_EQ(DeriveRunSettings(ConfigWith({{36, c.Line36}}), caller).PlayerName, name);
  }
}

TEST(SettingsTest, CallerAdjustments) {
  struct Case {
    std::int16_t DropFileType;
    std::int16_t UserRecord;
    std::int16_t ColourMode;
    std::int16_t IsSysop;
  } cases[] = {
      {10, 5, -1, 0},  // TRIBBS.SYS: colour on
      {3, 0, 0, 1},    // DOOR.SYS, user record 0: the sysop
      {3, 7, 0, 0},
      {1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    bbs::CallerState caller;
    caller.DropFileType = c.DropFileType;
    caller.UserRecord = c.UserRecord;
    AdjustCallerForGame(caller);
    EXPECT_EQ(caller.ColourMode, c.ColourMode) << c.DropFileType;
    EXPECT_EQ(caller.IsSysop, c.IsSysop) << c.DropFileType;
    EXPECT_EQ(caller.AnsiTerminal, -1);
  }
}

}  // namespace
}  // namespace marlo::mainseq
