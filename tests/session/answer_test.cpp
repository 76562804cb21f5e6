// The game's print and answer routines on the framework: which print settings last beyond one
// text, and how an answer comes back.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "door/door_fixture.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::session {
namespace {

// The colours the answer tests check: y yellow, b blinking yellow on red.
const test::ColourLegend kAnswerColours = {{'y', {14, 0}}, {'b', {14, 4, true}}};

class AnswerTest : public door::DoorFixture {
 protected:
  // Types `key` on the caller's line once ReadAnswer waits: every question empties the line's
  // input first, so a key sent before would be lost. Waits sleep up to a second of real time.
  std::string AnswerWith(const std::string& key) {
    test::LinePeer& caller = Connect();
    setenv("MARLO_TEST_IDLE_SKIP", "1000", 1);
    std::thread typist([&caller, key] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      caller.Write(key);
    });
    std::string answer = ReadAnswer();
    typist.join();
    return answer;
  }
};

TEST_F(AnswerTest, ForegroundAndPlaceLastWhileTheOneCallSettingsGoBackToZero) {
  ShowText("AB", 14, 5, 10, {.Background = 4, .Blink = true});
  ShowText("C");  // the same colour and place, without background and blink
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 5, .Left = 10, .Text = {"CB"}, .Colours = {"yb"}, .Legend = kAnswerColours}));
  EXPECT_EQ(Print().Background, 0);
  EXPECT_EQ(Print().Blink, 0);
  EXPECT_EQ(Print().Foreground, 14);
  EXPECT_EQ(Print().Row, 5);
  EXPECT_EQ(Print().Col, 10);

  ShowCentred("{x{", 15, 7, {.Codes = true});  // colour codes for this call only
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 7, .Left = 39, .Text = {"x"}, .Colours = {"y"}, .Legend = kAnswerColours}));
  ShowText("{y{");  // neither centred nor coloured: on from where the last text ended
  EXPECT_TRUE(test::ConsoleShows({.Top = 7, .Left = 40, .Text = {"{y{"}}));
}

TEST_F(AnswerTest, AnswersComeBackUpperCasedUnlessAskedForAsTypedOnce) {
  EXPECT_EQ(AnswerWith("q"), "Q");
  EXPECT_EQ(bbs::Caller().LastInput, "Q");
  Answers().AsTyped = true;
  EXPECT_EQ(AnswerWith("q"), "q");
  EXPECT_FALSE(Answers().AsTyped);
  EXPECT_EQ(AnswerWith("q"), "Q");
  EXPECT_FALSE(Answers().TimeUpFlag);
}

// The time-out's answer reads "-1" too; typed by the caller, it is only an answer.
TEST_F(AnswerTest, ATypedMinusOneIsAnAnswerNotTheTimeOut) {
  Answers().MaxLength = 25;
  EXPECT_EQ(AnswerWith("-1\r"), "-1");
  EXPECT_FALSE(Answers().TimeUpFlag);
}

TEST_F(AnswerTest, NoAnswerInTimeEndsTheVisitWithTheGoodbyeAndMarksTheTimeUp) {
  Answers().KeyboardTimeout = 120;
  ShowText("table", 15, 3, 1);
  EXPECT_EQ(VisitEndedBy([] { ReadAnswer(); }), "Y");
  EXPECT_TRUE(Answers().TimeUpFlag);
  EXPECT_TRUE(test::ConsoleShows({.Top = 3, .Text = {"     "}})) << "the screen is cleared first";
}

}  // namespace
}  // namespace marlo::session
