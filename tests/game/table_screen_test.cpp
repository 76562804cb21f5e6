// The card table as the local console holds it: the computer's turn step by step with its
// messages and pauses, and the score panel with its deck count.
#include <cmath>
#include <initializer_list>
#include <string>

#include "bbs/caller_state.h"
#include "door/door_fixture.h"
#include "game/card_notation.h"
#include "game/computer_turn.h"
#include "game/game_state.h"
#include "game/play_screen.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "records/visit_values.h"
#include "session/read_answer.h"
#include "session/show_text.h"
#include "support/console_screen.h"

namespace marlo::game {
namespace {

using test::C;
using test::HandOf;

using marlo::test::ConsoleShows;

// The colours the table's checks name: T the turn labels (white on blue), b the computer's
// blinking moves (yellow), W the figures (white on black), d a card back's inside.
const marlo::test::ColourLegend kTableColours = {
    {'T', {15, 4}}, {'b', {14, 0, true}}, {'W', {15, 0}}, {'d', {7, 1}}};

class TableScreenTest : public door::DoorFixture {
 protected:
  void SetUp() override {
    DoorFixture::SetUp();
    bbs::Caller().DoorVersion = " 4.4";
    bbs::Caller().NowMinute = 600;
    GameState& game = Game();
    game.GameStartMinute = 600;
    game.GameTimeLimit = 30;
  }

  // The computer's sorted hand, the face-up card and the cards still to draw, on a table drawn
  // as a game starts.
  static void LayTable(const char* computerHand, const char* up,
                       std::initializer_list<const char*> toDraw) {
    GameCards& cards = Game().Cards;
    cards.ComputerHand = HandOf(computerHand);
    SortHand(cards.ComputerHand);
    cards.PlayerHand = HandOf("2C 3C 4C 5C 6C 7C");
    cards.UpCard = C(up);
    cards.NextCard = 52 - static_cast<int>(toDraw.size());
    int position = cards.NextCard;
    for (const char* card : toDraw) cards.Deck[position++] = C(card);
    DrawTable();
    ShowScorePanel();
    ShowUpCard();
  }

  // Whole seconds the door paused, on the test clock.
  static long PausedSeconds(std::int64_t sinceMs) {
    return std::lround(static_cast<double>(platform::ClockMonotonicMs() - sinceMs) / 1000.0);
  }
};

TEST_F(TableScreenTest, ComputerTurnShowsEachStepWithItsPause) {
  struct Case {
    const char* Name;
    const char* Hand;
    const char* Up;
    std::initializer_list<const char*> ToDraw;
    TurnStep Next;
    bool Takes;        // "Takes Discard" shown
    bool Draws;        // "Draws a Card" shown
    const char* Rank;  // the up-card face afterwards
    const char* Suit;
    const char* Deck;  // the deck count afterwards
    long Seconds;      // 1 after the label, 1 after "Takes Discard", 2 after "Draws a Card",
                       // 1 while the up-card box is turned over
  } cases[] = {
      {"takes the up-card",
       "2S 2H 5C 9D JS KH",
       "9S",
       {"3C"},
       TurnStep::PlayerTurn,
       true,
       false,
       "K",
       "♥",
       "1",
       3},
      {"keeps a drawn card",
       "2S 2H 5C 9D JS KH",
       "QS",
       {"5D", "8C"},
       TurnStep::PlayerTurn,
       false,
       true,
       "K",
       "♥",
       "1",
       4},
      {"leaves a drawn card",
       "2S 2H 5C 9D JS KH",
       "QS",
       {"3D", "5D"},
       TurnStep::PlayerTurn,
       false,
       true,
       "3",
       "♦",
       "1",
       4},
      {"completes its hand",
       "4S 4H 4D 7C 7S TH",
       "4C",
       {"3C"},
       TurnStep::ComputerWins,
       true,
       false,
       "T",
       "♥",
       "1",
       3},
      {"finds the deck empty",
       "2S 2H 5C 9D JS KH",
       "QS",
       {},
       TurnStep::Drawn,
       false,
       true,
       "Q",
       "♠",
       "0",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LayTable(c.Hand, c.Up, c.ToDraw);
    const std::int64_t start = platform::ClockMonotonicMs();
    EXPECT_EQ(RunComputerTurn(), c.Next);
    EXPECT_EQ(PausedSeconds(start), c.Seconds);

    // The computer's cards stay face down.
    // clang-format off
    EXPECT_TRUE(ConsoleShows({.Top = 1, .Text = {
        "▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄▄",
        "█░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█",
        "█░MARLO░█ █░MARLO░█ █░MARLO░█ █░MARLO░█ █░MARLO░█ █░MARLO░█",
        "█░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█",
        "█░POKER░█ █░POKER░█ █░POKER░█ █░POKER░█ █░POKER░█ █░POKER░█",
        "█░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█ █░░░░░░░█",
        "▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀▀▀"}}));
    // clang-format on
    EXPECT_TRUE(ConsoleShows({.Top = 7, .Left = 76, .Text = {" 30"}}));
    // The player's label is gone.
    EXPECT_TRUE(ConsoleShows({.Top = 9, .Left = 44, .Text = {"           "}}));
    // The turn's label, its moves, the up-card face and the deck count.
    const std::string takes = c.Takes ? "Takes Discard" : "             ";
    const std::string draws = c.Draws ? "Draws a Card" : "            ";
    // clang-format off
    EXPECT_TRUE(ConsoleShows({
        .Top = 10,
        .Text = {"  COMPUTER'S TURN   █       █ █░░░░░░░█",
                 "                    █ " + std::string(c.Rank) + "     █ █░░░░░░░█",
                 "   " + takes + "    █       █ █░░░" + c.Deck + "░░░█",
                 "                    █     " + std::string(c.Suit) + " █ █░░░░░░░█",
                 "   " + draws + "     █       █ █░░░░░░░█"},
        .Colours = {" TTTTTTTTTTTTTTTTT",
                    "",
                    c.Takes ? "   bbbbbbbbbbbbb" : "",
                    "",
                    c.Draws ? "   bbbbbbbbbbbb" : ""},
        .Legend = kTableColours}));
    // clang-format on
  }
}

TEST_F(TableScreenTest, ScorePanelFieldsAndDeckCount) {
  struct Case {
    double PlayerScore;
    double ScoreToBeat;
    int GameNumber;
    int NextCard;
    const char* Player;
    const char* ToBeat;
    const char* Count;
  } cases[] = {
      {-40, 95, 1, 12, "    0", "   95", "40"},        // a score below 0 shows, and becomes, 0
      {12345, 99999, 12, 13, "12345", "99999", "39"},  // five digits fill the field
      {7, 7, 3, 43, "    7", "    7", "9"},
      {0, 0, 1, 52, "    0", "    0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Count);
    records::VisitValues& visit = records::Visit();
    visit.PlayerScore = c.PlayerScore;
    visit.ScoreToBeat = c.ScoreToBeat;
    visit.GameNumberToday = static_cast<std::int16_t>(c.GameNumber);
    Game().Cards.PlayerHand = HandOf("2C 3C 4C 5C 6C 7C");
    Game().Cards.NextCard = 10;  // the panel last showed a two-digit count
    DrawTable();
    ShowScorePanel();
    Game().Cards.NextCard = c.NextCard;
    ShowDeckCount();

    EXPECT_GE(visit.PlayerScore, 0);
    EXPECT_TRUE(ConsoleShows({.Top = 15,
                              .Left = 64,
                              .Text = {std::string(c.Player) + "     " + c.ToBeat},
                              .Colours = {"    W"},
                              .Legend = kTableColours}));
    const std::string gameNumber =
        std::to_string(c.GameNumber).append(c.GameNumber < 10 ? " " : "");
    EXPECT_TRUE(ConsoleShows({.Top = 7, .Left = 62, .Text = {gameNumber}}));
    // A one-digit count hands the cell of the earlier second digit back to the card back.
    const std::string count = c.Count;
    EXPECT_TRUE(ConsoleShows({.Top = 12,
                              .Left = 31,
                              .Text = {"█░░░" + count + (count.size() == 1 ? "░░░█" : "░░█")},
                              .Colours = {count.size() == 1 ? "    Wd" : "    W"},
                              .Legend = kTableColours}));
    // The player's cards.
    EXPECT_TRUE(ConsoleShows({.Top = 19, .Text = {"█ 2     █"}}));
  }
}

}  // namespace
}  // namespace marlo::game
