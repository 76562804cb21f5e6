// The screens of the player records, read back from the local console.
#include "records/daily_limit.h"
#include "records/top_players_screen.h"
#include "records/write_bulletins.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/text_field.h"
#include "records/player_file_fixture.h"
#include "records/visit_values.h"
#include "support/console_screen.h"

namespace marlo::records {
namespace {

using RecordsScreensTest = PlayerFileTest;

// The colours these screens are checked in: w white on blue, r white on red, g light green,
// m light magenta, c light cyan.
const test::ColourLegend kScreenColours = {
    {'w', {15, 1}}, {'r', {15, 4}}, {'g', {10, 0}}, {'m', {13, 0}}, {'c', {11, 0}}};

TEST_F(RecordsScreensTest, DailyLimitScreenTextsAndPlaces) {
  struct Case {
    const char* GamesAllowedText;
    const char* Count;
  } cases[] = {{"3", " 3"}, {"12", "12"}, {"  5", " 5"}, {"99", "99"}, {"100", "99"}, {"-2", "-2"}};
  for (const Case& c : cases) {
    Visit().GamesAllowedText = c.GamesAllowedText;
    Type("\r");
    ShowDailyLimitReached();

    // The message in white on blue.
    // clang-format off
    EXPECT_TRUE(test::ConsoleShows({
        .Top = 9,
        .Left = 18,
        .Text = {"You have  played the  maximum number  of games",
                 std::string(" (") + c.Count + ")  for today.  You can play again tomorrow",
                 "but in the interim,  please try the other Door",
                 "programs or participate  in the message bases."},
        .Colours = {"w", "w", "w", "w"},
        .Legend = kScreenColours}))
        << c.GamesAllowedText << "\n" << platform::ConsoleDump();
    // clang-format on
    // The double frame from (7, 15) to (14, 65), filled with shade characters in white on red.
    EXPECT_TRUE(test::ConsoleShows(
        {.Top = 7, .Left = 15, .Text = {"╔"}, .Colours = {"w"}, .Legend = kScreenColours}));
    EXPECT_TRUE(test::ConsoleShows({.Top = 14, .Left = 65, .Text = {"╝"}}));
    EXPECT_TRUE(test::ConsoleShows(
        {.Top = 8, .Left = 16, .Text = {"░"}, .Colours = {"r"}, .Legend = kScreenColours}));
    EXPECT_FALSE(ExitMode().has_value()) << "Enter was taken, the visit goes on";
  }
}

class TopPlayersTest : public RecordsScreensTest {
 protected:
  // Players named P01, P02 ... with scores falling from 1000, standings as the pass leaves them.
  static std::string Name(int i) { return (i < 10 ? "P0" : "P") + std::to_string(i); }
  static void Standings(int players) {
    LocalStandings& standings = Visit().Standings;
    standings.clear();
    for (int i = 1; i <= players; ++i) {
      standings.push_back({platform::FitField(Name(i), 30), 1000.0 - i, "03-10-96"});
    }
  }
  // The list line of player i as it stands at column 13.
  static std::string Line(int i) {
    return platform::FitField(Name(i), 30) + "  " + "    " + std::to_string(1000 - i) +
           "      03-10-96";
  }
  // Lines of players from..to, in list order.
  static std::vector<std::string> Lines(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back(Line(i));
    return lines;
  }
  // The title in light green over its rule, the column heads in light magenta over theirs.
  static void ExpectHeader() {
    EXPECT_TRUE(test::ConsoleShows(
        {.Top = 1,
         .Left = 20,
         .Text = {"MARLO  POKER        TOP        PLAYERS", std::string(39, '=') + " "},
         .Colours = {"g", ""},
         .Legend = kScreenColours}))
        << platform::ConsoleDump();
    EXPECT_TRUE(
        test::ConsoleShows({.Top = 3,
                            .Left = 13,
                            .Text = {"Player's Name                     Score     Last  Play",
                                     std::string(54, '_') + " "},
                            .Colours = {"m", ""},
                            .Legend = kScreenColours}))
        << platform::ConsoleDump();
  }
  // Whether one of rows 1 to 23 holds the text.
  static bool AnyRowShows(const std::string& text) {
    for (int row = 1; row <= 23; ++row) {
      if (LocalRow(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(TopPlayersTest, FirstPageHoldsThirteenLaterPagesFourteen) {
  Standings(30);
  // The first page break, then the second; "E" there ends the list. The hall of fame file is
  // missing, so nothing follows.
  Type("\rE");
  ShowTopPlayers();
  ExpectHeader();
  // Players 14 to 27 from row 6, in light cyan.
  std::vector<std::string> colours(14);
  colours[0] = "c";
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 6, .Left = 13, .Text = Lines(14, 27), .Colours = colours, .Legend = kScreenColours}))
      << platform::ConsoleDump();
  EXPECT_FALSE(AnyRowShows("P28"));
  EXPECT_FALSE(ExitMode().has_value());
}

TEST_F(TopPlayersTest, ListEndsAtLengthSettingOrAtAScoreOfZero) {
  struct Case {
    const char* What;
    int Players;
    int ZeroAt;  // 0: nobody has 0
    int ListLength;
    int Shown;
  } cases[] = {
      {"list length 5", 8, 0, 5, 5},
      {"a score of 0 ends the list", 8, 4, 32766, 3},
      {"empty standings: the header alone", 0, 0, 32766, 0},
  };
  for (const Case& c : cases) {
    platform::ConsoleReset();
    Standings(c.Players);
    if (c.ZeroAt != 0) Visit().Standings[static_cast<std::size_t>(c.ZeroAt - 1)].Score = 0;
    Visit().ListLength = static_cast<std::int16_t>(c.ListLength);
    Type("\r");
    ShowTopPlayers();
    ExpectHeader();
    // The players shown from row 7, the row after them empty.
    std::vector<std::string> rows = Lines(1, c.Shown);
    rows.push_back(std::string(30, ' '));
    EXPECT_TRUE(test::ConsoleShows({.Top = 7, .Left = 13, .Text = rows})) << c.What;
    EXPECT_FALSE(ExitMode().has_value()) << c.What << ": the final Enter was taken";
  }
}

TEST_F(TopPlayersTest, HallOfFameFollowsTheListInTheCallersColourMode) {
  WriteWholeFile("LRKHOF.ASC", "PLAIN HALL OF FAME\r\n");
  WriteWholeFile("LRKHOF.ANS", "\x1B[1;33mCOLOUR HALL OF FAME\r\n");
  struct Case {
    std::int16_t ColourMode;
    const char* Keys;  // after the list (or its first page)
    int Players;
    const char* Shown;
    const char* NotShown;
  } cases[] = {
      {-1, "\r\r", 3, "COLOUR HALL OF FAME", "PLAIN HALL OF FAME"},
      {0, "\r\r", 3, "PLAIN HALL OF FAME", "COLOUR HALL OF FAME"},
      // "E" at the page break ends the list without the final Enter; the hall of fame still
      // comes, and its own Enter takes the second key.
      {0, "E\r", 20, "PLAIN HALL OF FAME", "COLOUR HALL OF FAME"},
  };
  for (const Case& c : cases) {
    platform::ConsoleReset();
    ExitMode().reset();
    bbs::Caller().ColourMode = c.ColourMode;
    Standings(c.Players);
    Type(c.Keys);
    ShowTopPlayers();
    EXPECT_TRUE(AnyRowShows(c.Shown)) << c.Shown << "\n" << platform::ConsoleDump();
    EXPECT_FALSE(AnyRowShows(c.NotShown)) << c.Shown;
    EXPECT_FALSE(ExitMode().has_value()) << c.Shown << ": every key was taken where it belongs";
  }
}

TEST_F(RecordsScreensTest, BulletinNoticeOnlyForABulletinWritten) {
  struct Case {
    const char* Plain;
    const char* Ansi;
    bool Notice;
  } cases[] = {{"NONE", "none", false}, {"BULL.TXT", "NONE", true}, {"NONE", "BULL.ANS", true}};
  for (const Case& c : cases) {
    platform::ConsoleReset();
    Visit().PlainBulletinName = c.Plain;
    Visit().AnsiBulletinName = c.Ansi;
    WriteBulletins();
    if (c.Notice) {
      // Centred, from column (80 - 26) / 2, in blinking white on blue.
      EXPECT_TRUE(test::ConsoleShows({.Top = 23,
                                      .Left = 27,
                                      .Text = {" Creating Bulletins...... "},
                                      .Colours = {" B"},
                                      .Legend = {{'B', {15, 1, true}}}}))
          << c.Plain << " " << c.Ansi;
    } else {
      EXPECT_EQ(LocalRow(23).find("Creating Bulletins"), std::string::npos)
          << c.Plain << " " << c.Ansi;
    }
  }
}

}  // namespace
}  // namespace marlo::records
