#include <string>

#include "door/door_fixture.h"
#include "door/input.h"
#include "door/key_code.h"

namespace marlo::door {
namespace {

using GetKeyTest = DoorFixture;

std::int64_t ClockSeconds() { return platform::ClockMonotonicMs() / 1000; }

TEST_F(GetKeyTest, SingleKeyEchoesAndEndsTheLine) {
  test::LinePeer& caller = Connect();
  caller.Write("y");
  GetKey(1, 0, 15, 0, 1, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, "y");
  std::string sent = CallerReceived();
  EXPECT_NE(sent.find("\x1B[5;1f\x1B[1;37;40my\x1B[0m"), std::string::npos) << sent;
  EXPECT_EQ(sent.substr(sent.size() - 2), "\r\n");
  EXPECT_TRUE(test::ConsoleShows({.Top = 5, .Text = {"y"}}));
  EXPECT_EQ(bbs::Caller().CursorRow, 6);
}

// The named form takes every setting to its place: it sends, shows and answers what the
// positional call does.
TEST_F(GetKeyTest, NamedFormDoesWhatThePositionalFormDoes) {
  test::LinePeer& caller = Connect();
  auto typeAnswer = [&](auto getKey) {
    bbs::Caller().CursorRow = 5;
    bbs::Caller().CursorCol = 1;
    caller.Write("ab\r");
    getKey();
    return std::pair{CallerReceived(), bbs::Caller().LastInput};
  };
  const auto positional = typeAnswer([] { GetKey(5, 30, 12, 2, 0, "Name? ", 14, 1, 7, 3, 1); });
  const auto named = typeAnswer([] {
    GetKey({.MaxLength = 5,
            .TimeoutSeconds = 30,
            .EchoFg = 12,
            .EchoBg = 2,
            .Prompt = "Name? ",
            .PromptFg = 14,
            .PromptBg = 1,
            .PromptRow = 7,
            .PromptCol = 3,
            .Echo = true});
  });
  EXPECT_EQ(positional.second, "ab");
  EXPECT_NE(positional.first.find("\x1B[7;3f\x1B[1;33;44mName? "), std::string::npos)
      << positional.first;
  EXPECT_EQ(named, positional);
}

TEST_F(GetKeyTest, WithoutEchoNothingTypedIsShown) {
  test::LinePeer& caller = Connect();
  caller.Write("abc\b\bxy\r");
  GetKey(80, 0, 0, 0, 0, "", 11, 0, 0, 0, 0);
  EXPECT_EQ(bbs::Caller().LastInput, "axy");
  std::string sent = CallerReceived();
  for (char ch : std::string("abcxy\b")) EXPECT_EQ(sent.find(ch), std::string::npos) << ch;
  EXPECT_TRUE(test::ConsoleShows({.Top = 5, .Text = {std::string(80, ' ')}}));
}

TEST_F(GetKeyTest, SkippedLineEndIsClearedInstead) {
  test::LinePeer& caller = Connect();
  caller.Write("\r");
  Framework().SkipNextNewLine = 1;
  GetKey(80, 0, 0, 0, 0, "", 11, 0, 0, 0, 0);
  EXPECT_EQ(Framework().SkipNextNewLine, 0);
  EXPECT_EQ(CallerReceived().find("\r\n"), std::string::npos);
  EXPECT_EQ(bbs::Caller().CursorRow, 5);
}

TEST_F(GetKeyTest, FullAnswerRingsTheBellAndBackspaceStillWorks) {
  test::LinePeer& caller = Connect();
  caller.Write("abcde\b\bxy\r");
  GetKey(3, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, "axy");
  std::string sent = CallerReceived();
  EXPECT_EQ(Count(sent, "\a"), 2);  // for the d and the e
  EXPECT_EQ(Count(sent, "\b \b"), 2);
  EXPECT_TRUE(test::ConsoleShows({.Top = 5, .Text = {"axy "}}));
}

TEST_F(GetKeyTest, EditingOfWhatTheCallerTypes) {
  struct Case {
    const char* Name;
    std::string Typed;
    std::string Answer;
    int Erased;  // Backspaces shown to the caller
  } cases[] = {
      {"Backspace", "abc\b\bx\r", "ax", 2},
      {"DEL erases like Backspace",
       "ab\x7F"
       "c\r",
       "ac", 1},
      {"Backspace on nothing", "\b\bz\r", "z", 0},
      {"controls and high characters are dropped", "a\x01\x1B\xE9\tb\r", "ab", 0},
  };
  test::LinePeer& caller = Connect();
  for (const Case& c : cases) {
    caller.Write(c.Typed);
    GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
    EXPECT_EQ(bbs::Caller().LastInput, c.Answer) << c.Name;
    EXPECT_EQ(Count(CallerReceived(), "\b \b"), c.Erased) << c.Name;
  }
}

TEST_F(GetKeyTest, KeysFromBothSidesAtOnceAreAllTaken) {
  test::LinePeer& caller = Connect();
  caller.Write("b\r");
  platform::ConsoleFeedKeyboard("a");
  GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, "ab");
}

TEST_F(GetKeyTest, LongAnswerWrapsAtItsLastBlankAndJoinsBack) {
  test::LinePeer& caller = Connect();
  const std::string first = std::string(72, 'x') + " ";
  caller.Write(first + "wrapped tail\r");
  GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, first + "wrapped tail");
  // "wrappe" was typed on row 5 up to column 79 and carried to row 6.
  EXPECT_TRUE(
      test::ConsoleShows({.Top = 5, .Text = {first + std::string(7, ' '), "wrapped tail "}}));
  EXPECT_EQ(bbs::Caller().CursorRow, 7);
}

TEST_F(GetKeyTest, BackspaceGoesBackAcrossAWrap) {
  test::LinePeer& caller = Connect();
  const std::string first = std::string(72, 'x') + " ";
  // Twelve characters of "wrapped tail" go; the thirteenth Backspace returns to row 5 after the
  // blank, the fourteenth takes the blank.
  caller.Write(first + "wrapped tail" + std::string(14, '\b') + "Z\r");
  GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, std::string(72, 'x') + "Z");
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 5,
       .Text = {std::string(72, 'x') + "Z" + std::string(7, ' '), std::string(80, ' ')}}));
}

TEST_F(GetKeyTest, AWordLongerThanTheLinePilesUpAtColumn80) {
  test::LinePeer& caller = Connect();
  caller.Write(std::string(100, 'w') + "\r");
  GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, std::string(100, 'w'));
  EXPECT_TRUE(test::ConsoleShows({.Top = 5, .Text = {std::string(80, 'w'), std::string(80, ' ')}}));
}

TEST_F(GetKeyTest, AnAnswerBeyondTwentyWrapsKeepsEveryCharacter) {
  std::string text;
  while (text.size() < 25 * 80) text += "more chat ";
  platform::ConsoleFeedKeyboard(text + "\r");
  GetKey(0, 0, 10, 0, 1, "", 11, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, text);
}

TEST_F(GetKeyTest, AutoReturnEndsAtMaxLengthAcrossAWrap) {
  test::LinePeer& caller = Connect();
  const std::string first = std::string(70, 'x') + " ";
  caller.Write(first + "abcdefghijklmnop");
  GetKey(80, 0, 15, 0, 1, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, first + "abcdefghi");
}

TEST_F(GetKeyTest, CallTimeOutGivesMinusOneWithoutALineEnd) {
  Connect();
  std::int64_t start = ClockSeconds();
  GetKey(10, -120, 15, 0, 1, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, "-1");
  EXPECT_EQ(CallerReceived().find("\r\n"), std::string::npos);
  EXPECT_GE(ClockSeconds() - start, 121);
  EXPECT_LE(ClockSeconds() - start, 123);
  EXPECT_FALSE(ExitMode().has_value());
}

TEST_F(GetKeyTest, CallTimeOutAcrossMidnight) {
  StartClockAt("2024-01-05T23:59:30");
  GetKey(10, 60, 15, 0, 1, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, "-1");
  platform::ClockTime now = platform::ClockNow();
  EXPECT_EQ(now.Hour * 3600 + now.Minute * 60 + now.Second, 31);
}

TEST_F(GetKeyTest, InactivityEndsTheVisit) {
  Connect();
  std::int64_t start = ClockSeconds();
  EXPECT_EQ(VisitEndedBy([] { GetKey(10, 0, 15, 0, 1, "", 0, 0, 0, 0, 1); }), "Y");
  // Ended after 301 seconds, then the three-second pause.
  EXPECT_GE(ClockSeconds() - start, 303);
  EXPECT_LE(ClockSeconds() - start, 306);
  std::string sent = CallerReceived();
  EXPECT_NE(sent.find("Keyboard timeout after 5.0 minutes . . ."), std::string::npos);
  EXPECT_NE(sent.find("\a"), std::string::npos);
  EXPECT_NE(LocalRow(bbs::Caller().CursorRow - 1).find("Keyboard timeout after 5.0 minutes"),
            std::string::npos);
}

TEST_F(GetKeyTest, InactivityAcrossMidnightStillEndsTheVisit) {
  StartClockAt("2024-01-05T23:58:00");
  EXPECT_EQ(VisitEndedBy([] { GetKey(10, 0, 15, 0, 1, "", 0, 0, 0, 0, 1); }), "Y");
  EXPECT_EQ(platform::ClockNow().Minute, 3);
}

TEST_F(GetKeyTest, EachCallStartsTheInactivityCountAfresh) {
  // Two calls that time out after 200 seconds each: 400 idle seconds in all, but never 300
  // within one call.
  for (int i = 0; i < 2; ++i) {
    GetKey(10, 200, 15, 0, 1, "", 0, 0, 0, 0, 1);
    EXPECT_EQ(bbs::Caller().LastInput, "-1");
  }
  EXPECT_FALSE(ExitMode().has_value());
}

TEST_F(GetKeyTest, ExpiredTimeEndsTheVisit) {
  Connect();
  bbs::Caller().MinutesLeft = 1;
  EXPECT_EQ(VisitEndedBy([] { GetKey(1, 0, 15, 0, 1, "", 0, 0, 0, 0, 1); }), "Y");
  EXPECT_NE(CallerReceived().find("Sorry, but your time has expired!"), std::string::npos);
}

TEST_F(GetKeyTest, StatusLineIsRefreshedEveryThirtySeconds) {
  StartClockAt("2024-01-05T10:00:10");
  bbs::Caller().MinutesLeftAtEntry = 60;
  bbs::Caller().MinutesLeft = 60;
  GetKey(10, 200, 15, 0, 1, "", 0, 0, 0, 0, 1);
  // The last refresh at 10:03:30 counted three minutes in the door.
  EXPECT_EQ(bbs::Caller().MinutesLeft, 57);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 71, .Text = {" 57 10:03"}}));
}

TEST_F(GetKeyTest, LostCarrierEndsTheVisitAtOnce) {
  test::LinePeer& caller = Connect();
  caller.HangUp();
  std::int64_t start = ClockSeconds();
  EXPECT_EQ(VisitEndedBy([] { GetKey(10, 0, 15, 0, 1, "", 0, 0, 0, 0, 1); }), "N");
  EXPECT_LE(ClockSeconds() - start, 1);
  EXPECT_TRUE(
      test::ConsoleShows({.Top = 10, .Left = 20, .Text = {"Carrier lost ... Loading Test BBS"}}));
}

TEST_F(GetKeyTest, IdleDeviceLineIsRefreshedAndStillWorks) {
  test::LinePeer& caller = Connect("pty");
  GetKey(10, 130, 15, 0, 1, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, "-1");
  EXPECT_TRUE(bbs::ComIsOpen());
  caller.Write("ok\r");
  GetKey(10, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, "ok");
}

TEST_F(GetKeyTest, ClearInputEmptiesTheChosenSide) {
  struct Case {
    int Mode;
    bool LineKept, KeyboardKept;
  } cases[] = {{1, false, true}, {2, true, false}, {0, false, false}, {3, false, false}};
  test::LinePeer& caller = Connect();
  for (const Case& c : cases) {
    caller.Write("r");
    platform::ConsoleFeedKeyboard("k");
    ClearInput(c.Mode);
    EXPECT_EQ(bbs::ComCharReady() != 0, c.LineKept) << c.Mode;
    EXPECT_EQ(platform::ConsoleReadKey() == "k", c.KeyboardKept) << c.Mode;
    bbs::ComPurgeInput();
    platform::ConsoleFlushKeys();
  }
}

}  // namespace
}  // namespace marlo::door
