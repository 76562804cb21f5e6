#include "records/monthly_maintenance.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "records/game_start.h"
#include "records/hall_of_fame_entry.h"
#include "records/player_file.h"
#include "records/player_file_fixture.h"
#include "records/visit_values.h"
#include "support/console_screen.h"
#include "support/nodes_at_once.h"

namespace marlo::records {
namespace {

constexpr char kBbs[] = "The Marlo Test BBS";

class MonthlyMaintenanceTest : public PlayerFileTest {
 protected:
  void SetUp() override {
    PlayerFileTest::SetUp();  // the clock reads 10 March 1996
    Visit().PlayerName = "BOB";
    Visit().GamesAllowed = 3;
  }

  // A player of February, the month that has just ended.
  static PlayerRecord February(const std::string& name, double score) {
    PlayerRecord record = Player(name, score, "02-27-96");
    record.CreatedMonth = "02";
    return record;
  }

  static std::string PlainEntry(const std::string& monthYear, const std::string& name,
                                const std::string& score) {
    return std::string(17, ' ') + monthYear + "  " + name + std::string(30 - name.size(), '.') +
           " " + std::string(8 - score.size(), ' ') + score + "\r\n";
  }
  static std::string AnsiEntry(const std::string& monthYear, const std::string& name,
                               const std::string& score) {
    return std::string(17, ' ') + "\x1B[1;33m" + monthYear + "  \x1B[1;36m" + name +
           std::string(30 - name.size(), '.') + " \x1B[1;37m" + std::string(8 - score.size(), ' ') +
           score + "\r\n";
  }

  static std::vector<std::string> Directory() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Equal best scores: the first in file order is the month's winner. The game-start check runs
// the maintenance, then finds the caller in no file and adds them to the new one.
TEST_F(MonthlyMaintenanceTest, TheMonthsWinnerIsArchivedAndThePlayerFileRenewed) {
  WritePlayers(
      {February("ZED", 500), February("ANN", 900), February("BOB", 900), February("CAROL", 0)});
  Visit().PlainHallOfFameCopyName = "HOF.TXT";
  Visit().AnsiHallOfFameCopyName = "hof.ans";
  const bool plays = GameStartCheck();

  ASSERT_TRUE(plays);
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 11, .Left = 19, .Text = {"Performing Monthly Hall of Fame Maintenance"}}));
  EXPECT_TRUE(test::ConsoleShows({.Top = 13, .Left = 30, .Text = {"- One Moment Please -"}}));
  EXPECT_TRUE(test::ConsoleShows({.Top = 9, .Left = 16, .Text = {"╔═"}}))
      << "a double frame from column 16";
  EXPECT_TRUE(test::ConsoleShows({.Top = 15, .Left = 64, .Text = {"╝"}}));

  const std::string plain = PlainHallOfFameHeader(kBbs) + PlainEntry("02/96", "ANN", "900");
  const std::string ansi = AnsiHallOfFameHeader(kBbs) + AnsiEntry("02/96", "ANN", "900");
  EXPECT_EQ(ReadWholeFile("LRKHOF.ASC"), plain);
  EXPECT_EQ(ReadWholeFile("LRKHOF.ANS"), ansi);
  EXPECT_EQ(ReadWholeFile("HOF.TXT"), plain);
  EXPECT_EQ(ReadWholeFile("hof.ans"), ansi);

  const std::vector<PlayerRecord> records = ReadPlayers();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Name, Player("BOB", 0).Name);
  EXPECT_EQ(records[0].CreatedMonth, "03");
  EXPECT_EQ(records[0].Score, 0.0);
  EXPECT_EQ(records[0].TotalPlays, 1);
  EXPECT_EQ(Visit().PlayerScore, 0.0);
  EXPECT_EQ(Visit().ScoreToBeat, 0.0);
}

TEST_F(MonthlyMaintenanceTest, TrimmingKeepsTheNewestEntriesWhileTheCopyHoldsOneMore) {
  const std::string plainOld = PlainEntry("12/95", "ZED", "70") + PlainEntry("01/96", "AMY", "65");
  const std::string ansiOld = AnsiEntry("12/95", "ZED", "70") + AnsiEntry("01/96", "AMY", "65");
  WriteWholeFile("LRKHOF.ASC", PlainHallOfFameHeader(kBbs) + plainOld);
  WriteWholeFile("LRKHOF.ANS", AnsiHallOfFameHeader(kBbs) + ansiOld);
  WritePlayers({February("ANN", 40)});
  Visit().PlainHallOfFameCopyName = "HOF.TXT";
  Visit().AnsiHallOfFameCopyName = "HOF.ANS";
  Visit().HallOfFameLength = 2;

  MonthlyMaintenance();

  EXPECT_EQ(ReadWholeFile("HOF.TXT"),
            PlainHallOfFameHeader(kBbs) + plainOld + PlainEntry("02/96", "ANN", "40"));
  EXPECT_EQ(ReadWholeFile("HOF.ANS"),
            AnsiHallOfFameHeader(kBbs) + ansiOld + AnsiEntry("02/96", "ANN", "40"));
  EXPECT_EQ(ReadWholeFile("LRKHOF.ASC"), PlainHallOfFameHeader(kBbs) +
                                             PlainEntry("01/96", "AMY", "65") +
                                             PlainEntry("02/96", "ANN", "40"));
  EXPECT_EQ(ReadWholeFile("LRKHOF.ANS"), AnsiHallOfFameHeader(kBbs) +
                                             AnsiEntry("01/96", "AMY", "65") +
                                             AnsiEntry("02/96", "ANN", "40"));
  EXPECT_FALSE(std::filesystem::exists("MARLO.USR"));
}

// A node ended after the month's entry went into one hall-of-fame file or both, before the
// player file was deleted: the next node finds last month's players again and archives the month
// once more, and each file ends up with the entry once.
TEST_F(MonthlyMaintenanceTest, AMonthArchivedBeforeANodeWasEndedIsNotAddedTwice) {
  const std::string plain = PlainHallOfFameHeader(kBbs) + PlainEntry("02/96", "ANN", "40");
  const std::string ansi = AnsiHallOfFameHeader(kBbs) + AnsiEntry("02/96", "ANN", "40");
  struct Case {
    const char* What;
    std::string PlainBefore, AnsiBefore;
  } cases[] = {
      {"ended after both files had the entry", plain, ansi},
      {"ended between the two files", plain, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("LRKHOF.ANS");
    WriteWholeFile("LRKHOF.ASC", c.PlainBefore);
    if (!c.AnsiBefore.empty()) WriteWholeFile("LRKHOF.ANS", c.AnsiBefore);
    WritePlayers({February("ANN", 40)});
    Visit().PlainHallOfFameCopyName = "HOF.TXT";

    MonthlyMaintenance();

    EXPECT_EQ(ReadWholeFile("LRKHOF.ASC"), plain) << c.What;
    EXPECT_EQ(ReadWholeFile("LRKHOF.ANS"), ansi) << c.What;
    EXPECT_EQ(ReadWholeFile("HOF.TXT"), plain) << c.What;
    EXPECT_FALSE(std::filesystem::exists("MARLO.USR")) << c.What;
  }
}

TEST_F(MonthlyMaintenanceTest, AMonthWithoutAWinnerAddsNothingButDeletesThePlayerFile) {
  const std::string before = PlainHallOfFameHeader(kBbs) + PlainEntry("01/96", "AMY", "65");
  WriteWholeFile("LRKHOF.ASC", before);
  WriteWholeFile("HOF.TXT", "last month's copy\r\n");
  WritePlayers({February("ANN", 0), February("ZED", 0)});
  Visit().PlainHallOfFameCopyName = "HOF.TXT";
  Visit().AnsiHallOfFameCopyName = "HOF.ANS";
  Visit().HallOfFameLength = 1;

  MonthlyMaintenance();

  EXPECT_EQ(ReadWholeFile("LRKHOF.ASC"), before);
  EXPECT_EQ(ReadWholeFile("HOF.TXT"), "last month's copy\r\n");
  EXPECT_EQ(Directory(), (std::vector<std::string>{"HOF.TXT", "LRKHOF.ASC"}));
}

TEST_F(MonthlyMaintenanceTest, CopyNamesNoneInAnyCaseCopyNothing) {
  for (const char* none : {"NONE", "none", "NoNe  "}) {
    std::filesystem::remove("LRKHOF.ASC");
    std::filesystem::remove("LRKHOF.ANS");
    WritePlayers({February("ANN", 40)});
    Visit().PlainHallOfFameCopyName = none;
    Visit().AnsiHallOfFameCopyName = none;
    MonthlyMaintenance();
    EXPECT_EQ(Directory(), (std::vector<std::string>{"LRKHOF.ANS", "LRKHOF.ASC"})) << none;
  }
}

// Another node started the month's first game a moment earlier and has renewed the file.
TEST_F(MonthlyMaintenanceTest, AFileAlreadyRenewedIsLeftAlone) {
  WriteWholeFile("MARLO.USR", "");
  MonthlyMaintenance();
  EXPECT_EQ(Directory(), std::vector<std::string>{"MARLO.USR"});

  PlayerRecord march = Player("ANN", 0);
  WritePlayers({march, February("OLD", 50)});
  const std::string file = ReadWholeFile("MARLO.USR");
  MonthlyMaintenance();
  EXPECT_EQ(ReadWholeFile("MARLO.USR"), file);
  EXPECT_EQ(Directory(), std::vector<std::string>{"MARLO.USR"});
}

// Four nodes start the first game of the month at the same moment: the month is archived once
// and every caller gets one record in the new file.
TEST_F(MonthlyMaintenanceTest, NodesStartingTheMonthTogetherArchiveItOnce) {
  constexpr int kNodes = 4;
  WritePlayers({February("ANN", 900), February("ZED", 20)});
  test::RunNodesAtOnce(kNodes, [](int node) {
    ResetVisit();
    Visit().PlayerName = "NODE " + std::to_string(node);
    Visit().GamesAllowed = 3;
    return GameStartCheck() ? 0 : 3;
  });

  EXPECT_EQ(ReadWholeFile("LRKHOF.ASC"),
            PlainHallOfFameHeader(kBbs) + PlainEntry("02/96", "ANN", "900"));
  std::set<std::string> names;
  for (const PlayerRecord& record : ReadPlayers()) {
    EXPECT_EQ(record.CreatedMonth, "03") << record.Name;
    EXPECT_TRUE(names.insert(record.Name).second) << "twice: " << record.Name;
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kNodes));
}

// A node that waits for the player file while another node's maintenance deletes it must not
// write into the deleted file: its record goes into the new one.
TEST_F(MonthlyMaintenanceTest, ANodeWaitingForADeletedPlayerFileWritesToTheNewOne) {
  WritePlayers({February("ANN", 900)});
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(go[1]);
    char signal;
    (void)!::read(go[0], &signal, 1);  // the other node holds the file now
    int status = 0;
    try {
      PlayerFile file(PlayerFileAccess::kChange);
      file.AppendPlayerRecord(Player("WAITER", 5));
    } catch (...) {
      status = 4;
    }
    ::_exit(status);
  }
  ::close(go[0]);
  {
    PlayerFile maintenance(PlayerFileAccess::kChange);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::usleep(300 * 1000);  // let the waiting node reach its wait for the lock
    maintenance.Remove();
  }
  ::close(go[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::vector<PlayerRecord> records = ReadPlayers();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Name, Player("WAITER", 0).Name);
}

}  // namespace
}  // namespace marlo::records
