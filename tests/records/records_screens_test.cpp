// The screens of the player records, read back from the local console.
#include "records/daily_limit.h"
#include "records/top_players_screen.h"
#include "records/write_bulletins.h"

#include "platform/console.h"
#include "platform/text_field.h"
#include "records/player_file_fixture.h"
#include "records/visit_values.h"
#include "support/console_text.h"

namespace marlo::records {
namespace {

using RecordsScreensTest = PlayerFileTest;

std::uint8_t AttrAt(int row, int col) { return platform::ConsoleCellAt(row, col).Attr; }
std::string TextAt(int row, int col, std::size_t length) {
  return test::ConsoleText(row, col, col + static_cast<int>(length) - 1);
}

TEST_F(RecordsScreensTest, DailyLimitScreenTextsAndPlaces) {
  struct Case {
    const char* GamesAllowedText;
    const char* Count;
  } cases[] = {{"3", " 3"}, {"12", "12"}, {"  5", " 5"}, {"99", "99"}, {"100", "99"}, {"-2", "-2"}};
  for (const Case& c : cases) {
    Visit().GamesAllowedText = c.GamesAllowedText;
    Type("\r");
    ShowDailyLimitReached();

    const std::string rows[] = {
        "You have  played the  maximum number  of games",
        std::string(" (") + c.Count + ")  for today.  You can play again tomorrow",
        "but in the interim,  please try the other Door",
        "programs or participate  in the message bases.",
    };
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(TextAt(9 + i, 18, rows[i].size()), rows[i]) << c.GamesAllowedText << "\n"
                                                            << platform::ConsoleDump();
      EXPECT_EQ(AttrAt(9 + i, 18), 0x1F) << "white on blue";
    }
    // The double frame from (7, 15) to (14, 65), filled with shade characters in white on red.
    EXPECT_EQ(platform::ConsoleCellAt(7, 15).Char, 0xC9);
    EXPECT_EQ(platform::ConsoleCellAt(14, 65).Char, 0xBC);
    EXPECT_EQ(AttrAt(7, 15), 0x1F);
    EXPECT_EQ(platform::ConsoleCellAt(8, 16).Char, 176);
    EXPECT_EQ(AttrAt(8, 16), 0x4F);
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
  static void ExpectHeader() {
    EXPECT_EQ(TextAt(1, 20, 38), "MARLO  POKER        TOP        PLAYERS");
    EXPECT_EQ(AttrAt(1, 20), 0x0A);
    EXPECT_EQ(TextAt(2, 20, 40), std::string(39, '=') + " ");
    EXPECT_EQ(TextAt(3, 13, 54), "Player's Name                     Score     Last  Play");
    EXPECT_EQ(AttrAt(3, 13), 0x0D);
    EXPECT_EQ(TextAt(4, 13, 55), std::string(54, '_') + " ");
  }
  static bool ScreenShows(const std::string& text) {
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
  for (int i = 14; i <= 27; ++i) {
    EXPECT_EQ(TextAt(6 + i - 14, 13, Line(i).size()), Line(i)) << platform::ConsoleDump();
  }
  EXPECT_EQ(AttrAt(6, 13), 0x0B);
  EXPECT_FALSE(ScreenShows("P28"));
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
    for (int i = 1; i <= c.Shown; ++i) {
      EXPECT_EQ(TextAt(6 + i, 13, Line(i).size()), Line(i)) << c.What;
    }
    EXPECT_EQ(TextAt(7 + c.Shown, 13, 30), std::string(30, ' ')) << c.What;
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
    EXPECT_TRUE(ScreenShows(c.Shown)) << c.Shown << "\n" << platform::ConsoleDump();
    EXPECT_FALSE(ScreenShows(c.NotShown)) << c.Shown;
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
    const std::string row = LocalRow(23);
    const std::size_t at = row.find(" Creating Bulletins...... ");
    EXPECT_EQ(at != std::string::npos, c.Notice) << c.Plain << " " << c.Ansi;
    if (at != std::string::npos) {
      EXPECT_EQ(at + 1, 27u) << "centred: column (80 - 26) / 2";
      EXPECT_EQ(AttrAt(23, static_cast<int>(at) + 2), 0x9F) << "blinking white on blue";
    }
  }
}

}  // namespace
}  // namespace marlo::records
