// The first visit of a new month: the month that ended goes into the hall of fame and the player
// file starts afresh.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/visit_fixture.h"

namespace marlo::e2e {
namespace {

TEST_F(VisitTest, TheFirstGameOfAMonthArchivesTheWinnerAndRenewsThePlayerFile) {
  WritePlayers(JanuaryPlayers());
  SetConfigLine(10, "HOFCOPY.TXT");
  SetConfigLine(11, "HOFCOPY.ANS");

  DoorProcess& door = Start(7);  // 15 February 1996
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  // The notice in white on blue inside its box, before the table.
  const std::string& bytes = door.CallerBytes();
  const std::size_t notice =
      bytes.find("\x1B[11;19f\x1B[1;37;44mPerforming Monthly Hall of Fame Maintenance");
  EXPECT_NE(notice, std::string::npos) << Screen().Dump();
  EXPECT_NE(bytes.find("\x1B[13;30f\x1B[1;37;44m- One Moment Please -"), std::string::npos);
  EXPECT_LT(notice, bytes.find("YOUR TURN"));
  EXPECT_TRUE(Shows(Screen(), {.Top = 15, .Left = 74, .Text = {"    0"}}))
      << "nobody to beat in the new month\n"
      << Screen().Dump();

  Key("q");
  ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
  Key("\r");
  // The hall of fame follows the list, in colour.
  EXPECT_TRUE(Screen().Contains("MARLO POKER    Hall of Fame")) << Screen().Dump();
  EXPECT_TRUE(
      Screen().Contains("01/96  JOHN DOE...................... "
                        "     500"))
      << Screen().Dump();
  Key("\r");
  ExpectBackAtTheBbs();

  EXPECT_EQ(dir_.Read("LRKHOF.ASC"), Fixture("hall_of_fame.asc"));
  EXPECT_EQ(dir_.Read("LRKHOF.ANS"), Fixture("hall_of_fame.ans"));
  EXPECT_EQ(dir_.Read("HOFCOPY.TXT"), Fixture("hall_of_fame.asc"));
  EXPECT_EQ(dir_.Read("HOFCOPY.ANS"), Fixture("hall_of_fame.ans"));
  const std::vector<records::PlayerRecord> players = ReadPlayers();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].Name, "JOHN DOE" + std::string(22, ' '));
  EXPECT_EQ(players[0].CreatedMonth, "02");
  EXPECT_EQ(players[0].Score, 0.0);
  EXPECT_EQ(players[0].TotalPlays, 1);
  EXPECT_EQ(players[0].LastPlayDate, "02-15-96");
}

}  // namespace
}  // namespace marlo::e2e
