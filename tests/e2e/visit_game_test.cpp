// Whole games on the caller's screen: the table, the moves, the three ends of a game with their
// points, playing again and the daily limit. The seeds give a known course of play when the
// player keeps every pair and takes or keeps a card only when it pairs a single one.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/visit_fixture.h"
#include "game/card.h"
#include "game/computer_player.h"
#include "game/hand.h"
#include "support/case_name.h"

namespace marlo::e2e {
namespace {

// The face of a card: light grey inside, rank and suit in red for hearts and diamonds, black for
// clubs and spades.
void ExpectFace(const EmulatedScreen& screen, int boxRow, int boxCol) {
  const game::Card card = CardOnScreen(screen, boxRow, boxCol);
  const int colour = card.Suit == '3' || card.Suit == '4' ? 4 : 0;
  EXPECT_TRUE(card.Suit >= '3' && card.Suit <= '6') << boxRow << "," << boxCol;
  EXPECT_EQ(screen.CellAt(boxRow + 2, boxCol + 2), (ScreenCell{card.Rank, colour, 7, false}));
  EXPECT_EQ(screen.CellAt(boxRow + 4, boxCol + 6).Fg, colour);
  EXPECT_EQ(screen.CellAt(boxRow + 1, boxCol + 1).Bg, 7);
}

int DeckCount(const EmulatedScreen& screen) {
  return std::stoi(test::TextAt(CellsOf(screen), 12, 35, 2));
}

// The colours the table's checks name: g a card's frame, d a card back's inside, l the labels on
// the backs, T the title and the turn label (white on red), W the figures, c the game facts'
// words, p the panel's headings, a the player's card numbers.
const test::ColourLegend kTableColours = {{'g', {7, 0}},  {'d', {7, 1}},  {'l', {1, 7}},
                                          {'T', {15, 4}}, {'W', {15, 0}}, {'c', {11, 0}},
                                          {'p', {13, 0}}, {'a', {10, 0}}};

// A card back: half blocks above and below, the shade character on blue inside, a light grey frame.
void ExpectBack(const EmulatedScreen& screen, int boxRow, int boxCol) {
  EXPECT_TRUE(Shows(screen, {.Top = boxRow,
                             .Left = boxCol + 1,
                             .Text = {"▄"},
                             .Colours = {"g"},
                             .Legend = kTableColours}));
  EXPECT_TRUE(Shows(screen, {.Top = boxRow + 1,
                             .Left = boxCol,
                             .Text = {"█░"},
                             .Colours = {"dd"},
                             .Legend = kTableColours}));
  EXPECT_TRUE(Shows(screen, {.Top = boxRow + 6,
                             .Left = boxCol + 8,
                             .Text = {"▀"},
                             .Colours = {"g"},
                             .Legend = kTableColours}));
}

// What stays on the table all game: title, card backs and labels, the game facts and the panel.
void ExpectTable(const EmulatedScreen& screen, const std::string& gameFacts) {
  SCOPED_TRACE(screen.Dump());
  // The computer's cards face down, beside them the title, the panel's headings and the facts.
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 1,
      .Text = {"▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄",
               "█░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█  MARLO POKER v4.4 ",
               "█░MARLO░█ █░MARLO░█ █░MARLO░█ █░MARLO░█ █░MARLO░█ █░MARLO░█",
               "█░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█                Time",
               "█░POKER░█ █░POKER░█ █░POKER░█ █░POKER░█ █░POKER░█ █░POKER░█    Game        Left",
               "█░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█",
               "▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀  " + gameFacts},
      .Colours = {"ggggggggg ggggggggg ggggggggg ggggggggg ggggggggg ggggggggg",
                  "ddddddddd ddddddddd ddddddddd ddddddddd ddddddddd ddddddddd  TTTTTTTTTTTTTTTTT",
                  "ddllllldd ddllllldd ddllllldd ddllllldd ddllllldd ddllllldd",
                  "",
                  "                                                               pppppppppppppppp",
                  "",
                  "ggggggggg ggggggggg ggggggggg ggggggggg ggggggggg ggggggggg  W  cc W"},
      .Legend = kTableColours}));
  // clang-format on
  // The deck face down with its count, the labels under the piles and the turn.
  const std::string count = std::to_string(DeckCount(screen));
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 9,
      .Left = 31,
      .Text = {"▄▄▄Card▄▄     YOUR TURN ",
               "█░░░░░░░█",
               "█░░░░░░░█",
               "█░░░" + count + (count.size() == 1 ? "░░░█" : "░░█"),
               "█░░░░░░░█",
               "█░░░░░░░█",
               "▀▀▀Deck▀▀"},
      .Colours = {"gggllllgg    TTTTTTTTTTT",
                  "dddddddd",
                  "",
                  "    W",
                  "",
                  "",
                  "gggllllgg"},
      .Legend = kTableColours}));
  // clang-format on
  EXPECT_TRUE(Shows(screen, {.Top = 15,
                             .Left = 21,
                             .Text = {"▀Discard▀"},
                             .Colours = {"glllllllg"},
                             .Legend = kTableColours}));
  EXPECT_TRUE(Shows(screen, {.Top = 12,
                             .Left = 63,
                             .Text = {"  Your    Hi-Score", "Hi-Score  to Beat"},
                             .Colours = {"", "ppppppppppppppppp"},
                             .Legend = kTableColours}));
  // The player's cards with their numbers.
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 17,
      .Text = {"▄▄▄[1]▄▄▄ ▄▄▄[2]▄▄▄ ▄▄▄[3]▄▄▄ ▄▄▄[4]▄▄▄ ▄▄▄[5]▄▄▄ ▄▄▄[6]▄▄▄"},
      .Colours = {"gggaaaggg gggaaaggg gggaaaggg gggaaaggg gggaaaggg gggaaaggg"},
      .Legend = kTableColours}));
  // clang-format on
  for (int col : kCardCols) ExpectFace(screen, 17, col);
}

// The colours of the menu and the discard prompt: b the menu's brackets (light green), y its
// letters (yellow), Y the discard prompt (yellow on blue).
const test::ColourLegend kMenuColours = {{'b', {10, 0}}, {'y', {14, 0}}, {'Y', {14, 1}}};

// The menu of the player's turn: letters in yellow between light green brackets.
void ExpectMenu(const EmulatedScreen& screen) {
  SCOPED_TRACE(screen.Dump());
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 10,
      .Left = 41,
      .Text = {"(D)raw a Card  (+)",
               "(T)ake Discard (-)",
               "(Q)uit Game    (/)",
               "(R)efresh  (S)cores",
               "(H)elp     (C)olor",
               "(M)essage Center"},
      .Colours = {"byb", "", "", "", "", ""},
      .Legend = kMenuColours}));
  // clang-format on
}

// The discard prompt after a draw: three lines of yellow on blue in place of the menu, whose
// first row is cleared.
void ExpectDiscardPrompt(const EmulatedScreen& screen) {
  SCOPED_TRACE(screen.Dump());
  EXPECT_TRUE(Shows(screen, {.Top = 10, .Left = 41, .Text = {std::string(20, ' ')}}));
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 12,
      .Left = 41,
      .Text = {"Card # to discard or",
               "<CR> to pass DISCARD",
               "for computer's turn."},
      .Colours = {"Y", "", ""},
      .Legend = kMenuColours}));
  // clang-format on
  ExpectFace(screen, 9, 21);
}

enum class Outcome { Won, Lost, Drawn };

class VisitGameTest : public VisitTest {
 protected:
  // Plays the game on screen until "Play Again?" (or the daily-limit screen): the player keeps
  // every pair, takes the up-card or keeps a drawn card only when it pairs a single card. The
  // first command prompt and the first discard prompt after a draw are checked as they stand.
  // `reachesTheMenu`: the game goes on to a command prompt and a draw; false when it is over
  // before (the player begins at the discard prompt of the first up-card, and the game ends
  // after that one move). A game that does not take the way it is meant to fails.
  void PlayGame(const char* gameNumber, bool reachesTheMenu = true) {
    const std::string gameFacts = std::string(gameNumber) + "  of " + gamesAllowed_;
    bool tableChecked = false;
    bool drawChecked = false;
    bool menuChecked = false;
    for (int step = 0; step < 200; ++step) {
      Settle();
      const EmulatedScreen& screen = Screen();
      if (screen.Contains("Play Again?") || screen.Contains("maximum number")) {
        EXPECT_TRUE(tableChecked) << "no prompt on the table";
        EXPECT_EQ(menuChecked, reachesTheMenu) << "the command prompt";
        EXPECT_EQ(drawChecked, reachesTheMenu) << "the discard prompt after a draw";
        return;
      }
      const int row = screen.CursorRow();
      const int col = screen.CursorCol();
      const std::string card = ThrowForUpCard(screen);
      const bool pairs = !card.empty();
      if (row == 16 && col == 41) {  // the command prompt
        if (!tableChecked) {
          ExpectTable(screen, gameFacts);
          tableChecked = true;
        }
        if (!menuChecked) {
          ExpectMenu(screen);
          // The game clock: 30 minutes right-aligned in three cells.
          EXPECT_TRUE(Shows(
              screen,
              {.Top = 7, .Left = 76, .Text = {" 30"}, .Colours = {" W"}, .Legend = kTableColours}));
          menuChecked = true;
        }
        if (pairs) {
          Key("T");
          ASSERT_TRUE(Shows(Screen(), {.Top = 13,
                                       .Left = 41,
                                       .Text = {"Card # to Discard?"},
                                       .Colours = {"l"},
                                       .Legend = kTableColours}))
              << Screen().Dump();
          door_->TypeCaller(card);
        } else {
          const int deck = DeckCount(screen);
          Key("D");
          if (!drawChecked && Screen().CursorRow() == 15) {
            ExpectDiscardPrompt(Screen());
            EXPECT_EQ(DeckCount(Screen()), deck - 1);
            drawChecked = true;
          }
        }
      } else if (row == 15 && col == 41) {  // the discard prompt
        if (!tableChecked) {                // the player begins with the first up-card
          ExpectTable(screen, gameFacts);
          EXPECT_EQ(DeckCount(screen), 39);
          // The game clock has not run yet: the minutes are written at the first menu or
          // computer's turn, so the first table of a visit has none.
          if (std::string(gameNumber) == "1") {
            EXPECT_TRUE(Shows(screen, {.Top = 7, .Left = 76, .Text = {"   "}})) << screen.Dump();
          }
          tableChecked = true;
        }
        door_->TypeCaller(pairs ? card : "\r");
      } else {
        FAIL() << "no prompt at " << row << "," << col << "\n" << screen.Dump();
      }
    }
    FAIL() << "the game did not end\n" << Screen().Dump();
  }

  // The result area and what a won or lost game turns over.
  void ExpectResult(Outcome outcome) {
    const EmulatedScreen& screen = Screen();
    SCOPED_TRACE(screen.Dump());
    const int points = [&] {
      int sum = 0;
      for (int col : kCardCols) {
        sum += game::CardValue(CardOnScreen(screen, 1, col)) +
               game::CardValue(CardOnScreen(screen, 17, col));
      }
      return sum;
    }();
    // The result in white on red (T) beside the player's cards.
    switch (outcome) {
      case Outcome::Won:
        EXPECT_TRUE(Shows(screen, {.Top = 18,
                                   .Left = 62,
                                   .Text = {"CONGRATULATIONS !! ", "   You Have Won    "},
                                   .Colours = {"T", ""},
                                   .Legend = kTableColours}));
        break;
      case Outcome::Lost:
        EXPECT_TRUE(Shows(screen, {.Top = 18,
                                   .Left = 62,
                                   .Text = {"SORRY Computer Wins", "   You Have Lost   "},
                                   .Colours = {"T", ""},
                                   .Legend = kTableColours}));
        break;
      case Outcome::Drawn:
        EXPECT_TRUE(Shows(screen, {.Top = 18, .Left = 62, .Text = {"Card Deck is EMPTY "}}));
        EXPECT_TRUE(Shows(screen, {.Top = 20,
                                   .Left = 62,
                                   .Text = {"  Game is a DRAW!  "},
                                   .Colours = {"  T"},
                                   .Legend = kTableColours}));
        EXPECT_EQ(DeckCount(screen), 0);
        for (int col : kCardCols) ExpectBack(screen, 1, col);  // still face down
        return;
    }
    // The points of all twelve cards, without a sign, also for a loss.
    char line[20];
    std::snprintf(line, sizeof line, "    %4d Points!   ", points);
    EXPECT_TRUE(Shows(screen, {.Top = 20, .Left = 62, .Text = {line}}));
    EXPECT_EQ(screen.CellAt(20, 80).Bg, 4);
    for (int row : {1, 17}) {
      const game::Hand hand = HandOnScreen(screen, row);
      for (int k = 0; k < 6; ++k) ExpectFace(screen, row, kCardCols[k]);
      EXPECT_TRUE(std::is_sorted(hand.begin(), hand.end())) << "row " << row;
    }
    if (outcome == Outcome::Won) {
      EXPECT_TRUE(game::HasThreePairs(HandOnScreen(screen, 17)));
    } else {
      EXPECT_TRUE(game::HasThreePairs(HandOnScreen(screen, 1)));
    }
    ExpectBack(screen, 9, 21);  // both piles turned face down
    lastPoints_ = points;
  }

  void ExpectPlayAgain() {
    const EmulatedScreen& screen = Screen();
    // Black on light grey (k), the default answer blinking in white (B).
    EXPECT_TRUE(Shows(screen, {.Top = 22,
                               .Left = 62,
                               .Text = {"Play Again?<Y/n>"},
                               .Colours = {"k           B"},
                               .Legend = {{'k', {0, 7}}, {'B', {15, 7, true}}}}))
        << screen.Dump();
  }

  int lastPoints_ = 0;
  std::string gamesAllowed_ = "5";
};

struct GameCase {
  const char* Name;
  unsigned Seed;
  Outcome Result;
  // A blinking yellow message the computer's turns showed, as the caller received it, and one
  // they did not show.
  const char* Shown;
  const char* NotShown;
  // The bulletins written at the end of the visit: tests/data/e2e/<name>.txt and .ans.
  const char* Bulletins;
  // The player gets to the command prompt and draws (see PlayGame).
  bool ReachesTheMenu = true;
};

constexpr char kDrawsACard[] = "\x1B[14;4f\x1B[1;33;40m\x1B[5;33;40mDraws a Card";
constexpr char kTakesDiscard[] = "\x1B[12;4f\x1B[1;33;40m\x1B[5;33;40mTakes Discard";

class VisitGameEndTest : public VisitGameTest, public ::testing::WithParamInterface<GameCase> {};

// Seed 7: the computer begins and the player wins with a drawn card; seed 15: the player passes
// the first up-card and the computer completes its hand with the card it draws, which it takes
// without "Takes Discard"; seed 47342: the deck runs out.
INSTANTIATE_TEST_SUITE_P(Seeds, VisitGameEndTest,
                         ::testing::Values(GameCase{"Won", 7, Outcome::Won, kDrawsACard, nullptr,
                                                    "won"},
                                           GameCase{"Lost", 15, Outcome::Lost, kDrawsACard,
                                                    kTakesDiscard, "nobody_listed", false},
                                           GameCase{"Drawn", 47342, Outcome::Drawn, kTakesDiscard,
                                                    nullptr, "nobody_listed"}),
                         test::CaseName());

TEST_P(VisitGameEndTest, GameEndsWithItsResultAndItsPointsInTheStandings) {
  DoorProcess& door = Start(GetParam().Seed);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  PlayGame("1", GetParam().ReachesTheMenu);
  ExpectResult(GetParam().Result);
  ExpectPlayAgain();
  EXPECT_NE(door.CallerBytes().find("\x1B[10;2f\x1B[1;37;41m COMPUTER'S TURN \x1B[0m"),
            std::string::npos);
  EXPECT_NE(door.CallerBytes().find(GetParam().Shown), std::string::npos);
  if (GetParam().NotShown != nullptr) {
    EXPECT_EQ(door.CallerBytes().find(GetParam().NotShown), std::string::npos);
  }

  Key("n");
  // The standings after the game: the win is posted; a loss leaves a score of 0 (never below),
  // which like a drawn game lists nobody.
  ASSERT_TRUE(door.WaitForCallerText("MARLO  POKER        TOP        PLAYERS")) << Screen().Dump();
  Settle();
  if (GetParam().Result == Outcome::Won) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "JOHN DOE%24s%7d", "", lastPoints_);
    EXPECT_TRUE(Shows(Screen(), {.Top = 7, .Left = 13, .Text = {entry}})) << Screen().Dump();
  } else {
    EXPECT_TRUE(Shows(Screen(), {.Top = 7, .Left = 13, .Text = {std::string(39, ' ')}}))
        << Screen().Dump();
  }
  Key("\r");
  const ExitStatus status = door.WaitForExit();
  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 0);
  EXPECT_TRUE(Screen().Contains("Thank you for using MARLO")) << Screen().Dump();

  // The new player's record: created this month, one game started today, the points kept.
  const std::vector<records::PlayerRecord> players = ReadPlayers();
  ASSERT_EQ(players.size(), 1u);
  const records::PlayerRecord& player = players[0];
  EXPECT_EQ(player.CreatedMonth, "02");
  EXPECT_EQ(player.Name, "JOHN DOE" + std::string(22, ' '));
  EXPECT_EQ(player.Score, GetParam().Result == Outcome::Won ? lastPoints_ : 0);
  EXPECT_EQ(player.TotalPlays, 1);
  EXPECT_EQ(player.LastPlayDate, "02-15-96");
  EXPECT_EQ(player.PlaysToday, 1);
  EXPECT_EQ(player.ColourPref, 'Y');

  const std::string bulletins = GetParam().Bulletins;
  EXPECT_EQ(dir_.Read("MARLOBUL.TXT"), Fixture(bulletins + ".txt"));
  EXPECT_EQ(dir_.Read("MARLOBUL.ANS"), Fixture(bulletins + ".ans"));
}

// A win among players already in the file: the new record goes at the end, the others are
// written back untouched, and the bulletins list everyone by score, equal scores in file order,
// dates as stored.
TEST_F(VisitGameTest, AWinIsPostedAmongThePlayersOfTheMonth) {
  const auto player = [](const char* name, double score, const char* date, int plays) {
    records::PlayerRecord record;
    record.CreatedMonth = "02";
    record.Name = name;
    record.Score = score;
    record.TotalPlays = static_cast<std::int16_t>(plays);
    record.LastPlayDate = date;
    record.PlaysToday = 1;
    record.Unused.fill('#');
    return record;
  };
  WritePlayers({player("ALICE", 300, "02-14-96", 9), player("BOB", 40, "02-01-96", 2),
                player("DAVE", 0, "02-03-96", 1), player("CAROL", 40, "02-10-96", 4),
                player("EVE", 25, "02-11-96", 3)});
  const std::string before = dir_.Read(records::kPlayerFileName);

  DoorProcess& door = Start(7);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  Settle();
  EXPECT_TRUE(Shows(Screen(), {.Top = 15, .Left = 74, .Text = {"  300"}}))
      << "the best score to beat\n"
      << Screen().Dump();
  PlayGame("1");
  ExpectResult(Outcome::Won);
  Key("n");
  ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
  Key("\r");
  ASSERT_EQ(door.WaitForExit().Code, 0);

  const std::string after = dir_.Read(records::kPlayerFileName);
  ASSERT_EQ(after.size(), before.size() + records::kPlayerRecordSize);
  EXPECT_EQ(after.substr(0, before.size()), before);
  const records::PlayerRecord caller = ReadPlayers().back();
  EXPECT_EQ(caller.Name, "JOHN DOE" + std::string(22, ' '));
  EXPECT_EQ(caller.Score, lastPoints_);
  EXPECT_EQ(dir_.Read("MARLOBUL.TXT"), Fixture("won_among_others.txt"));
  EXPECT_EQ(dir_.Read("MARLOBUL.ANS"), Fixture("won_among_others.ans"));
}

TEST_F(VisitGameTest, PlayingAgainDealsAFreshTableWithTheNewScore) {
  DoorProcess& door = Start(7);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  PlayGame("1");
  ExpectResult(Outcome::Won);
  Key("\r");  // Enter plays again

  const EmulatedScreen& screen = Screen();
  SCOPED_TRACE(screen.Dump());
  EXPECT_TRUE(Shows(screen, {.Top = 18, .Left = 62, .Text = {std::string(19, ' ')}}))
      << "result area cleared";
  EXPECT_TRUE(Shows(screen, {.Top = 22, .Left = 62, .Text = {std::string(19, ' ')}}))
      << "the question cleared with it";
  char score[6];
  std::snprintf(score, sizeof score, "%5d", lastPoints_);
  EXPECT_TRUE(Shows(screen, {.Top = 15, .Left = 64, .Text = {score}}));
  EXPECT_TRUE(Shows(screen, {.Top = 15, .Left = 74, .Text = {score}}))
      << "the best score in the standings";
  ExpectTable(screen, "2  of 5");

  Key("q");
  ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
  Key("\r");
  EXPECT_EQ(door.WaitForExit().Code, 0);
}

// Seed 36 deals the player three pairs: the game is won before any table is drawn, the result
// goes over the title screen, and the next game draws the whole table.
TEST_F(VisitGameTest, AGameDecidedByTheDealIsShownOverTheScreenAsItStands) {
  DoorProcess& door = Start(36);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  {
    const EmulatedScreen& screen = Screen();
    SCOPED_TRACE(screen.Dump());
    ASSERT_TRUE(screen.Contains("Play Again?"));
    ExpectResult(Outcome::Won);
    EXPECT_TRUE(Shows(screen, {.Top = 1, .Text = {" "}})) << "faces without frames";
    EXPECT_TRUE(Shows(screen, {.Top = 17, .Left = 4, .Text = {" "}})) << "no card numbers";
    EXPECT_TRUE(Shows(screen, {.Top = 16, .Left = 20, .Text = {"Version:"}}))
        << "the title screen around it";
    EXPECT_FALSE(screen.Contains("YOUR TURN"));
  }
  Key("\r");
  Settle();
  ExpectTable(Screen(), "2  of 5");
}

// The commands that leave the cards alone come back to the same cards on a redrawn table; an
// unknown key, and M with the message centre off, do not even redraw it.
TEST_F(VisitGameTest, CommandsBetweenMovesKeepTheCards) {
  SetConfigLine(37, "N");
  DoorProcess& door = Start(7);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  // The rows of the hand's and the up-card's boxes that show their ranks and suits.
  const auto handShown = [&] {
    const test::CellReader cells = CellsOf(Screen());
    return test::TextAt(cells, 19, 1, 59) + test::TextAt(cells, 21, 1, 59);
  };
  const auto upCardShown = [&] {
    const test::CellReader cells = CellsOf(Screen());
    return test::TextAt(cells, 11, 21, 9) + test::TextAt(cells, 13, 21, 9);
  };
  const std::string hand = handShown();
  const std::string upCard = upCardShown();
  const auto expectSameCards = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(handShown(), hand) << Screen().Dump();
    EXPECT_EQ(upCardShown(), upCard);
    EXPECT_EQ(Screen().CursorRow(), 16);
    EXPECT_EQ(Screen().CursorCol(), 41);
  };
  EXPECT_TRUE(Shows(Screen(), {.Top = 15, .Left = 41, .Text = {std::string(20, ' ')}}))
      << "no message centre entry";

  for (const char* key : {"x", "m"}) {
    const std::size_t before = door.CallerBytes().size();
    Key(key);
    EXPECT_EQ(door.CallerBytes().find("\x1B[2J", before), std::string::npos) << key;
    expectSameCards(key);
  }

  Key("c");  // colour off: the table again without colour sequences
  EXPECT_TRUE(Shows(Screen(), {.Top = 2,
                               .Left = 62,
                               .Text = {"M"},
                               .Colours = {"n"},
                               .Legend = {{'n', {7, 0}}}}))  // light grey on black
      << Screen().Dump();
  EXPECT_EQ(Screen().CellAt(2, 2).Bg, 0);
  expectSameCards("colour off");
  Key("c");
  EXPECT_TRUE(Shows(
      Screen(), {.Top = 2, .Left = 62, .Text = {"M"}, .Colours = {"T"}, .Legend = kTableColours}))
      << Screen().Dump();
  expectSameCards("colour on");

  Key("s");
  ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
  Key("\r");
  ExpectTable(Screen(), "1  of 5");
  expectSameCards("standings");

  Key("h");  // no MARLO.INS here
  EXPECT_NE(door.CallerBytes().find("File not found!"), std::string::npos);
  expectSameCards("help");
}

// Three games a day: "Play Again?" after the first two, the daily-limit screen after the third,
// and the next visit that day goes straight to it.
TEST_F(VisitGameTest, TheDaysLastGameEndsInTheDailyLimitScreen) {
  SetConfigLine(6, "3");
  SetConfigLine(17, "000=00/00");
  gamesAllowed_ = "3";
  DoorProcess& door = Start(7);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  for (const char* game : {"1", "2", "3"}) {
    SCOPED_TRACE(game);
    PlayGame(game, /*reachesTheMenu=*/std::string(game) != "3");
    if (std::string(game) != "3") {
      ExpectPlayAgain();
      Key("y");
    }
  }
  const auto expectLimitScreen = [this] {
    const EmulatedScreen& screen = Screen();
    SCOPED_TRACE(screen.Dump());
    // clang-format off
    EXPECT_TRUE(Shows(screen, {
        .Top = 9,
        .Left = 18,
        .Text = {"You have  played the  maximum number  of games",
                 " ( 3)  for today.  You can play again tomorrow"},
        .Colours = {"", "w"},
        .Legend = {{'w', {15, 1}}}}));  // white on blue
    // clang-format on
    EXPECT_FALSE(screen.Contains("Play Again?"));
  };
  expectLimitScreen();
  Key("\r");
  ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
  Key("\r");
  EXPECT_EQ(door.WaitForExit().Code, 0);
  const std::vector<records::PlayerRecord> players = ReadPlayers();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].PlaysToday, 3);
  EXPECT_EQ(players[0].TotalPlays, 3);

  Start(7, "1996-02-15T18:30:00");
  ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  expectLimitScreen();
  Key("\r");
  Key("\r");
  EXPECT_EQ(Door().WaitForExit().Code, 0);
  EXPECT_EQ(ReadPlayers()[0].PlaysToday, 3) << "a refused game is not counted";
}

}  // namespace
}  // namespace marlo::e2e
