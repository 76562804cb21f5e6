// The way into a visit and the ways out of it on the caller's screen: the blackout screens, the
// title and the instructions offer, quitting a game, and a question left unanswered.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/visit_fixture.h"
#include "support/case_name.h"

namespace marlo::e2e {
namespace {

// Seed 7 reaches the command prompt after the computer's first turn; with seed 15 the player
// begins at the discard prompt.
constexpr unsigned kComputerBegins = 7;
constexpr unsigned kPlayerBegins = 15;

struct BlackoutCase {
  const char* Name;
  const char* Entry;
};

class BlackoutTest : public VisitTest, public ::testing::WithParamInterface<BlackoutCase> {};

using BlackoutErrorTest = BlackoutTest;

// Every bad entry ends the visit with the configuration error before anything else is shown.
INSTANTIATE_TEST_SUITE_P(Entries, BlackoutErrorTest,
                         ::testing::Values(BlackoutCase{"PastMidnight", "2300/0100"},
                                           BlackoutCase{"OpensAndClosesAtOnce", "1200/1200"},
                                           BlackoutCase{"NoSlash", "1200-1300"},
                                           BlackoutCase{"NotNineCharacters", "900/1000"}),
                         test::CaseName());

TEST_P(BlackoutErrorTest, ABadEntryShowsTheConfigurationError) {
  SetConfigLine(29, GetParam().Entry);
  DoorProcess& door = Start(kComputerBegins);
  ExpectBackAtTheBbs();
  // Centred on row 12 in white on red, shown for 5 seconds before the visit ends.
  EXPECT_NE(door.CallerBytes().find("\x1B[12;16f\x1B[1;37;41m CONFIG FILE ERROR - BLACKOUT "
                                    "PERIOD Parameter \x1B[0m"),
            std::string::npos);
  EXPECT_FALSE(door.CallerBytes().find("MARLO POKER") != std::string::npos) << "no title";
  EXPECT_FALSE(FileExists("MARLO.USR"));
}

using NotAvailableTest = BlackoutTest;

// At 14:05 the door is closed from 14:00 to 15:00, and all day from midnight to 23:59.
INSTANTIATE_TEST_SUITE_P(Entries, NotAvailableTest,
                         ::testing::Values(BlackoutCase{"ThisHour", "1400/1500"},
                                           BlackoutCase{"AllDay", "0000/2359"}),
                         test::CaseName());

TEST_P(NotAvailableTest, APeriodInForceShowsTheClosedDoorAndItsHours) {
  SetConfigLine(27, "xxxx/yyyy");
  SetConfigLine(28, GetParam().Entry);
  SetConfigLine(30, "2200/2359");
  DoorProcess& door = Start(kComputerBegins);
  ASSERT_TRUE(door.WaitForCallerText("Press (ENTER) to Continue")) << Screen().Dump();
  const EmulatedScreen& screen = Screen();
  SCOPED_TRACE(screen.Dump());
  // White (w) and light grey (g) on blue, blue on red (b).
  const test::ColourLegend colours = {{'w', {15, 1}}, {'g', {7, 1}}, {'b', {1, 4}}};
  // The frame's corners and its fill.
  EXPECT_TRUE(
      Shows(screen, {.Top = 5, .Left = 24, .Text = {"╔"}, .Colours = {"g"}, .Legend = colours}));
  EXPECT_TRUE(
      Shows(screen, {.Top = 18, .Left = 54, .Text = {"╝"}, .Colours = {"g"}, .Legend = colours}));
  EXPECT_TRUE(
      Shows(screen, {.Top = 6, .Left = 25, .Text = {"░"}, .Colours = {"b"}, .Legend = colours}));
  EXPECT_TRUE(Shows(screen, {.Top = 8,
                             .Left = 26,
                             .Text = {"This Door is Not Available"},
                             .Colours = {"w"},
                             .Legend = colours}));
  const std::string entry = GetParam().Entry;
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 10,
      .Left = 27,
      .Text = {"Between  " + entry.substr(0, 2) + ":" + entry.substr(2, 2) + " and " +
                   entry.substr(5, 2) + ":" + entry.substr(7, 2),
               "         22:00 and 23:59"},
      .Colours = {"",
                  "         w"},
      .Legend = colours}));
  // clang-format on
  EXPECT_TRUE(Shows(screen, {.Top = 12, .Left = 25, .Text = {"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░"}}))
      << "fill";
  EXPECT_TRUE(Shows(screen, {.Top = 16,
                             .Left = 28,
                             .Text = {"Please Try Again Later"},
                             .Colours = {"g"},
                             .Legend = colours}));
  Key("\r");
  ExpectBackAtTheBbs();
  EXPECT_FALSE(FileExists("MARLO.USR"));
}

TEST_F(VisitTest, TitleScreenNamesTheGameItsVersionAndTheInterBbsState) {
  DoorProcess& door = Start(kComputerBegins);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Settle();
  const EmulatedScreen& screen = Screen();
  SCOPED_TRACE(screen.Dump());
  EXPECT_TRUE(Shows(screen, {.Top = 7,
                             .Left = 27,
                             .Text = {"░░░░░░░MARLO POKER░░░░░░░"},
                             .Colours = {"       T"},
                             .Legend = {{'T', {15, 4}}}}));  // white on red
  // Yellow (y), light cyan (c), light red (r) and blinking light red (R); red on blue (f), blue on
  // red (b), light grey (g).
  const test::ColourLegend colours = {{'y', {14, 0}},       {'c', {11, 0}}, {'r', {12, 0}},
                                      {'R', {12, 0, true}}, {'f', {4, 1}},  {'b', {1, 4}},
                                      {'g', {7, 0}}};
  EXPECT_TRUE(
      Shows(screen, {.Top = 5, .Left = 26, .Text = {" "}, .Colours = {"f"}, .Legend = colours}))
      << "a frame of blanks";
  EXPECT_TRUE(
      Shows(screen, {.Top = 6, .Left = 27, .Text = {"░"}, .Colours = {"b"}, .Legend = colours}));
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 11,
      .Left = 30,
      .Text = {"Inter-BBS:  InActive"},
      .Colours = {"y           R"},
      .Legend = colours}));
  // clang-format on
  EXPECT_TRUE(
      Shows(screen, {.Top = 13, .Left = 10, .Text = {"╔"}, .Colours = {"g"}, .Legend = colours}));
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 16,
      .Left = 20,
      .Text = {"Version:  4.4     Version Date: 02/15/96"},
      .Colours = {"c         r  c                  r"},
      .Legend = colours}));
  // clang-format on
}

struct InstructionsCase {
  const char* Name;
  const char* Line33;
  const char* Prompt;
  const char* Keys;  // answers that ask again, in order
  const char* GoOn;  // the answer that goes on to the game
};

class InstructionsOfferTest : public VisitTest,
                              public ::testing::WithParamInterface<InstructionsCase> {};

INSTANTIATE_TEST_SUITE_P(
    Line33, InstructionsOfferTest,
    ::testing::Values(
        InstructionsCase{"EnterMeansNo", "N", " Want Instructions? <y/N> ", "x", "\r"},
        InstructionsCase{"AnswerNeeded", "Y", " Want Instructions? <y/n> ", "\rx", "n"},
        InstructionsCase{"AnswerNeededLowerCaseY", "y", " Want Instructions? <y/n> ", "\r", "N"}),
    test::CaseName());

TEST_P(InstructionsOfferTest, OnlyTheAnswersTheLineAllowsGoOn) {
  SetConfigLine(33, GetParam().Line33);
  DoorProcess& door = Start(kComputerBegins);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  const std::string prompt = GetParam().Prompt;
  const int col = (80 - static_cast<int>(prompt.size())) / 2;
  for (const char* key = GetParam().Keys; *key != '\0'; ++key) {
    Key(std::string(1, *key));
    EXPECT_TRUE(Shows(Screen(), {.Top = 22, .Left = col, .Text = {prompt}})) << "asked again\n"
                                                                             << Screen().Dump();
    EXPECT_FALSE(Screen().Contains("YOUR TURN"));
  }
  // The answer that goes on, in blinking white.
  EXPECT_TRUE(Shows(Screen(), {.Top = 22,
                               .Left = col + 21,
                               .Text = {"y"},
                               .Colours = {"Y"},
                               .Legend = {{'Y', {15, 0, true}}}}))
      << Screen().Dump();
  Key(GetParam().GoOn);
  EXPECT_TRUE(Screen().Contains(" YOUR TURN ")) << Screen().Dump();
}

TEST_F(VisitTest, YesShowsTheInstructionsFileBeforeTheGame) {
  dir_.Write("MARLO.INS", "How to play MARLO POKER\r\nCollect three pairs.\r\n");
  DoorProcess& door = Start(kComputerBegins);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("y");
  EXPECT_NE(door.CallerBytes().find("How to play MARLO POKER"), std::string::npos);
  EXPECT_TRUE(Screen().Contains("Press (ENTER) to Continue"));
  Key("\r");
  EXPECT_TRUE(Screen().Contains(" YOUR TURN ")) << Screen().Dump();
}

// A full-screen picture: 25 lines, each placing itself on its own row. The prompt after it goes
// to row 23 without a line end that would scroll the picture up under it.
TEST_F(VisitTest, AFullScreenInstructionsPictureStaysInPlaceUnderThePrompt) {
  std::string picture = "\x1B[2J";
  for (int row = 1; row <= 25; ++row) {
    const std::string number = std::to_string(row);
    picture += "\x1B[" + number + ";1H\x1B[Cpicture row " + number + "\r\n";
  }
  dir_.Write("MARLO.INS", picture);
  DoorProcess& door = Start(kComputerBegins);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("y");
  const EmulatedScreen& screen = Screen();
  ASSERT_TRUE(screen.Contains("Press (ENTER) to Continue")) << screen.Dump();
  for (int row : {1, 2, 22, 24, 25}) {
    const std::string text = "picture row " + std::to_string(row) + "   ";
    EXPECT_TRUE(Shows(screen, {.Top = row, .Left = 2, .Text = {text.substr(0, 15)}}))
        << screen.Dump();
  }
  EXPECT_EQ(screen.Find("Press (ENTER) to Continue").first, 23);
  Key("\r");
  EXPECT_TRUE(Screen().Contains(" YOUR TURN ")) << Screen().Dump();
}

// The shuffles come from the system's randomness: visits that start in the same second (on
// other days, in the same second of the minute) get other cards.
TEST_F(VisitTest, VisitsStartedInTheSameSecondAreDealtDifferentHands) {
  // The table as the caller sees it after the deal (or the result of a game the deal decided).
  std::vector<std::string> tables;
  for (int visit = 0; visit < 3; ++visit) {
    std::filesystem::remove(dir_ / "MARLO.USR");
    DoorProcess& door = Launch(VisitOptions());
    ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
    Key("n");
    std::string table;
    for (int row = 1; row <= 23; ++row) table += test::TextAt(CellsOf(Screen()), row, 1, 80) + "\n";
    tables.push_back(table);
  }
  EXPECT_NE(tables[0], tables[1]) << tables[0];
  EXPECT_NE(tables[1], tables[2]) << tables[1];
  EXPECT_NE(tables[0], tables[2]) << tables[2];
}

TEST_F(VisitTest, YesWithoutAnInstructionsFileGoesStraightToTheGame) {
  DoorProcess& door = Start(kComputerBegins);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("y");
  EXPECT_TRUE(Screen().Contains(" YOUR TURN ")) << Screen().Dump();
  EXPECT_EQ(door.CallerBytes().find("File not found!"), std::string::npos);
}

struct QuitCase {
  const char* Name;
  unsigned Seed;
  const char* Key;
};

class QuitTest : public VisitTest, public ::testing::WithParamInterface<QuitCase> {};

// Q and / at the command prompt, in either case; Q at the discard prompt.
INSTANTIATE_TEST_SUITE_P(Keys, QuitTest,
                         ::testing::Values(QuitCase{"LowerQAtTheCommand", kComputerBegins, "q"},
                                           QuitCase{"SlashAtTheCommand", kComputerBegins, "/"},
                                           QuitCase{"UpperQAtTheDiscard", kPlayerBegins, "Q"}),
                         test::CaseName());

TEST_P(QuitTest, QuittingShowsTheStandingsWritesTheBulletinsAndGoesBack) {
  DoorProcess& door = Start(GetParam().Seed);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  ASSERT_TRUE(Screen().Contains(" YOUR TURN ")) << Screen().Dump();
  Key(GetParam().Key);
  const EmulatedScreen& screen = Screen();
  ASSERT_TRUE(screen.Contains("MARLO  POKER        TOP        PLAYERS")) << screen.Dump();
  EXPECT_TRUE(Shows(screen, {.Top = 7, .Left = 13, .Text = {std::string(30, ' ')}}))
      << "an unscored game lists nobody";
  Key("\r");
  ExpectBackAtTheBbs();
  EXPECT_TRUE(FileExists("MARLOBUL.TXT"));
  EXPECT_TRUE(FileExists("MARLO.USR")) << "the game was counted at its start";
}

struct GameClockCase {
  const char* Name;
  const char* Clock;
};

class GameClockTest : public VisitTest, public ::testing::WithParamInterface<GameClockCase> {};

// One minute of game time, started two seconds before the minute turns: the computer's first
// turn takes longer than that, and the refresh reads the clock again. Across midnight the minute
// of the day starts again at 0 and still counts as one minute later.
INSTANTIATE_TEST_SUITE_P(Starts, GameClockTest,
                         ::testing::Values(GameClockCase{"Afternoon", "1996-02-15T14:05:58"},
                                           GameClockCase{"AcrossMidnight", "1996-02-15T23:59:58"}),
                         test::CaseName());

TEST_P(GameClockTest, TheGameEndsUnscoredWhenTheGameTimeIsOver) {
  SetConfigLine(17, "010=05/01");
  DoorProcess& door = Start(kComputerBegins, GetParam().Clock);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  ASSERT_TRUE(Shows(Screen(), {.Top = 7, .Left = 76, .Text = {"  1"}})) << Screen().Dump();
  Key("r");
  const EmulatedScreen& screen = Screen();
  SCOPED_TRACE(screen.Dump());
  // Light grey on blue (g), blue on red (b): the frame's corner, its fill, the message.
  const test::ColourLegend colours = {{'g', {7, 1}}, {'b', {1, 4}}};
  EXPECT_TRUE(
      Shows(screen, {.Top = 8, .Left = 20, .Text = {"╔"}, .Colours = {"g"}, .Legend = colours}));
  EXPECT_TRUE(
      Shows(screen, {.Top = 9, .Left = 21, .Text = {"░"}, .Colours = {"b"}, .Legend = colours}));
  EXPECT_TRUE(Shows(screen, {.Top = 10,
                             .Left = 24,
                             .Text = {" Your  Game  Time  Has  Expired ! "},
                             .Colours = {" g"},
                             .Legend = colours}));
  EXPECT_TRUE(Shows(screen, {.Top = 12, .Left = 28, .Text = {" Thank  You  For  Playing "}}));
  EXPECT_TRUE(Shows(screen, {.Top = 14, .Left = 28, .Text = {" Please  Come  Back  Soon "}}));
  EXPECT_FALSE(screen.Contains("YOUR TURN"));
  Key("x");  // any key, or five seconds
  ASSERT_TRUE(Screen().Contains("TOP        PLAYERS")) << Screen().Dump();
  EXPECT_TRUE(Shows(Screen(), {.Top = 7, .Left = 13, .Text = {std::string(30, ' ')}}))
      << "not scored";
  Key("\r");
  ExpectBackAtTheBbs();
}

// An answer not given within the configured time (line 13: 2 minutes) ends the visit at once:
// no standings, no bulletins. The test clock skips the idle minutes.
TEST_F(VisitTest, AnUnansweredQuestionEndsTheVisitWithoutStandingsOrBulletins) {
  SetConfigLine(13, "2");
  extraEnv_ = {{"MARLO_TEST_IDLE_SKIP", "300"}};
  DoorProcess& door = Start(kComputerBegins);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  ASSERT_TRUE(Screen().Contains("(D)raw a Card")) << Screen().Dump();
  const ExitStatus status = door.WaitForExit();
  ASSERT_TRUE(status.Exited) << Screen().Dump();
  EXPECT_EQ(status.Code, 0);
  EXPECT_TRUE(Screen().Contains("Thank you for using MARLO")) << Screen().Dump();
  EXPECT_EQ(door.CallerBytes().find("TOP        PLAYERS"), std::string::npos);
  EXPECT_EQ(door.CallerBytes().find("Keyboard timeout"), std::string::npos)
      << "the answer's own time-out, before the five-minute inactivity limit";
  EXPECT_FALSE(FileExists("MARLOBUL.TXT"));
  EXPECT_FALSE(FileExists("MARLOBUL.ANS"));
}

}  // namespace
}  // namespace marlo::e2e
