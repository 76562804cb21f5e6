#include "door/sysop_keys.h"

#include <string>
#include <vector>

#include "door/check_time.h"
#include "door/door_fixture.h"
#include "door/input.h"
#include "door/key_code.h"
#include "door/output.h"
#include "door/shell.h"
#include "door/status_line.h"

namespace marlo::door {
namespace {

class SysopKeysTest : public DoorFixture {
 protected:
  void SetUp() override {
    DoorFixture::SetUp();
    bbs::CallerState& c = bbs::Caller();
    c.MinutesLeftAtEntry = 30;
    c.SecurityLevel = 10;
    c.DropFileType = 3;
    Framework().SysopKeysOn = true;  // the sysop said this terminal is theirs
    StatusLine();
  }
};

TEST_F(SysopKeysTest, TimeKeysChangeTheDeductionAndShowItAtOnce) {
  ApplySysopKey(kKeyUp);
  ApplySysopKey(kKeyUp);
  EXPECT_EQ(bbs::Caller().MinutesDeducted, -10);
  EXPECT_EQ(bbs::Caller().MinutesLeft, 40);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 71, .Text = {" 40"}}));

  bbs::Caller().MinutesLeftAtEntry = 3;
  bbs::Caller().MinutesDeducted = 0;
  ApplySysopKey(kKeyDown);
  EXPECT_EQ(bbs::Caller().MinutesLeft, 0);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 71, .Text = {"  0"}}));
  EXPECT_EQ(VisitEndedBy(CheckTime), "Y");
}

TEST_F(SysopKeysTest, TimeKeysHoldTheMinutesAtTheEndsOfTheirField) {
  // Synchronet's and Renegade's "unlimited" time, and five minutes more.
  bbs::Caller().MinutesLeftAtEntry = 32765;
  ApplySysopKey(kKeyUp);
  EXPECT_EQ(bbs::Caller().MinutesLeft, 32767);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 70, .Text = {"32767"}}));
  CheckTime();  // far from expired: returns
  ApplySysopKey(kKeyUp);
  EXPECT_EQ(bbs::Caller().MinutesLeft, 32767);

  bbs::Caller().MinutesDeducted = 32765;  // the deduction itself never wraps to a gift
  ApplySysopKey(kKeyDown);
  EXPECT_EQ(bbs::Caller().MinutesDeducted, 32767);
  EXPECT_EQ(bbs::Caller().MinutesLeft, 0);
  bbs::Caller().MinutesDeducted = -32765;
  ApplySysopKey(kKeyUp);
  EXPECT_EQ(bbs::Caller().MinutesDeducted, -32768);
  EXPECT_EQ(bbs::Caller().MinutesLeft, 32767);
}

TEST_F(SysopKeysTest, LevelKeys) {
  ApplySysopKey(kKeyRight);
  EXPECT_EQ(bbs::Caller().SecurityLevel, 11);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 15, .Text = {"Sec(0)=11"}}));
  ApplySysopKey(kKeyLeft);
  ApplySysopKey(kKeyLeft);
  EXPECT_EQ(bbs::Caller().SecurityLevel, 9);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 15, .Text = {"Sec(0)=9 "}}));
}

TEST_F(SysopKeysTest, FlagKeysToggleAndShowTheKeyHelp) {
  struct Case {
    int Code;
    std::int16_t bbs::CallerState::*Flag;
    int Column;
  } cases[] = {{kKeyF3, &bbs::CallerState::PrinterOn, 12},
               {kKeyF4, &bbs::CallerState::PageBell, 24},
               {kKeyF7, &bbs::CallerState::CallerAlarm, 47}};
  for (const Case& c : cases) {
    ApplySysopKey(c.Code);
    EXPECT_EQ(bbs::Caller().*c.Flag, -1);
    EXPECT_EQ(Framework().KeyHelpShown, 1);
    EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = c.Column, .Text = {"Y"}})) << c.Column;
    // Pressed again while the help is up: the help stays, with the flag off.
    ApplySysopKey(c.Code);
    EXPECT_EQ(bbs::Caller().*c.Flag, 0);
    EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = c.Column, .Text = {"N"}})) << c.Column;
    ApplySysopKey(kKeyHome);
    EXPECT_EQ(Framework().KeyHelpShown, 0);
    EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 60, .Text = {"HOME=Help"}}));
  }
}

TEST_F(SysopKeysTest, HomeSwitchesBetweenStatusAndHelp) {
  ApplySysopKey(kKeyHome);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Text = {"  F3=Print[N"}}));
  ApplySysopKey(kKeyHome);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 60, .Text = {"HOME=Help"}}));
}

TEST_F(SysopKeysTest, SysopFlagKeysOnlyForPcboardDropFiles) {
  ApplySysopKey(kKeyAltX);
  EXPECT_EQ(bbs::Caller().SysopFlag, "");

  bbs::Caller().DropFileType = 1;
  ApplySysopKey(kKeyAltX);
  EXPECT_EQ(bbs::Caller().SysopFlag, "X");
  EXPECT_TRUE(test::ConsoleShows({.Top = 24, .Left = 74, .Text = {"X"}}));
  ApplySysopKey(kKeyAltX);
  EXPECT_EQ(bbs::Caller().SysopFlag, " ");
  bbs::Caller().DropFileType = 2;
  ApplySysopKey(kKeyAltN);
  EXPECT_EQ(bbs::Caller().SysopFlag, "N");
  ApplySysopKey(kKeyAltX);
  EXPECT_EQ(bbs::Caller().SysopFlag, "X");
}

TEST_F(SysopKeysTest, DumpSendsTheCallerBackToTheBbs) {
  EXPECT_EQ(VisitEndedBy([] { ApplySysopKey(kKeyF8); }), "Y");
}

TEST_F(SysopKeysTest, LocalDisplayOffAndOnAgain) {
  test::LinePeer& caller = Connect();
  PutText("text before", 14, 0, 0, 0, 3, 1, 0, 0, 0, 0);
  caller.ReadFor(50);
  ApplySysopKey(kKeyF9);
  EXPECT_EQ(bbs::Caller().LocalDisplay, 0);
  EXPECT_TRUE(test::ConsoleShows({.Top = 1, .Text = std::vector(25, std::string(80, ' '))}))
      << "the whole screen blank";
  PutText("unseen", 14, 0, 0, 0, 4, 1, 0, 0, 0, 0);
  EXPECT_TRUE(test::ConsoleShows({.Top = 4, .Text = {std::string(80, ' ')}}));

  ApplySysopKey(kKeyF9);
  EXPECT_EQ(bbs::Caller().LocalDisplay, -1);
  EXPECT_TRUE(test::ConsoleShows({.Top = 3, .Text = {std::string(80, ' ')}}));
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 60, .Text = {"HOME=Help"}}));
  // The caller saw "unseen" and nothing of the switching.
  EXPECT_EQ(caller.ReadFor(50), "\x1B[4;1f\x1B[1;33;40munseen\x1B[0m");
}

TEST_F(SysopKeysTest, EscapeEndsOnlyAChat) {
  bbs::Caller().LastInput = "abc";
  EXPECT_EQ(ApplySysopKey(kKeyEscape), SysopKeyOutcome::None);
  EXPECT_EQ(bbs::Caller().LastInput, "abc");
  Framework().ChatActive = 1;
  EXPECT_EQ(ApplySysopKey(kKeyEscape), SysopKeyOutcome::EndInput);
  EXPECT_EQ(bbs::Caller().LastInput, "\x1B");
}

// The sysop's terminal sends these (xterm); the door sees PC keys. The caller's line may carry
// the very same bytes, which must stay mere characters.
struct TerminalKey {
  const char* Name;
  std::string Bytes;
  bool (*Acted)();
};

const TerminalKey kTerminalKeys[] = {
    {"Up", "\x1B[A", [] { return bbs::Caller().MinutesDeducted == -5; }},
    {"Down", "\x1B[B", [] { return bbs::Caller().MinutesDeducted == 5; }},
    {"Right", "\x1B[C", [] { return bbs::Caller().SecurityLevel == 11; }},
    {"Left", "\x1B[D", [] { return bbs::Caller().SecurityLevel == 9; }},
    {"Home", "\x1B[H", [] { return Framework().KeyHelpShown == 1; }},
    {"F3", "\x1BOR", [] { return bbs::Caller().PrinterOn == -1; }},
    {"F4", "\x1BOS", [] { return bbs::Caller().PageBell == -1; }},
    {"F7", "\x1B[18~", [] { return bbs::Caller().CallerAlarm == -1; }},
    {"F9", "\x1B[20~", [] { return bbs::Caller().LocalDisplay == 0; }},
    {"Alt-X", "\x1Bx", [] { return bbs::Caller().SysopFlag == "X"; }},
    {"Alt-N", "\x1Bn", [] { return bbs::Caller().SysopFlag == "N"; }},
};

TEST_F(SysopKeysTest, LocalKeySequencesReachTheTable) {
  for (const TerminalKey& key : kTerminalKeys) {
    // Each key on a fresh visit.
    marlo::test::ResetProcessState();
    SetUp();
    bbs::Caller().DropFileType = 1;
    platform::ConsoleFeedKeyboard(key.Bytes + "ok\r");
    GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
    EXPECT_TRUE(key.Acted()) << key.Name;
    EXPECT_EQ(bbs::Caller().LastInput, "ok") << key.Name;
  }
}

TEST_F(SysopKeysTest, TheSameBytesFromTheCallerAreOnlyCharacters) {
  test::LinePeer& caller = Connect();
  bbs::Caller().DropFileType = 1;
  std::string all;
  for (const TerminalKey& key : kTerminalKeys) all += key.Bytes;
  // PC extended keys as a DOS terminal program would send them, and F5, F8 and F10 as well.
  all += std::string("\0H\0P\0G\0>\0?\0B\0D", 14) + "\x1B[15~\x1B[19~\x1B[21~";
  caller.Write(all + "\r");
  GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  for (const TerminalKey& key : kTerminalKeys) EXPECT_FALSE(key.Acted()) << key.Name;
  EXPECT_EQ(bbs::Caller().LocalDisplay, -1);
  EXPECT_EQ(Framework().ChatActive, 0);
  EXPECT_FALSE(ExitMode().has_value());
  EXPECT_EQ(bbs::Caller().LastInput, "[A[B[C[D[HOROS[18~[20~xnHPG>?BD[15~[19~[21~");
}

TEST_F(SysopKeysTest, ChatShowsBothSidesAndGivesTheScreenBack) {
  test::LinePeer& caller = Connect();
  PutText("the game's screen", 14, 0, 0, 0, 3, 1, 0, 0, 0, 0);
  bbs::Caller().CursorRow = 5;
  bbs::Caller().CursorCol = 10;
  caller.ReadFor(50);
  // F10, a line from the sysop, Escape; Enter for the prompt after the chat.
  platform::ConsoleFeedKeyboard("\x1B[21~hello caller\r\x1B\r");
  caller.Write("ok\r");
  GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);

  EXPECT_EQ(bbs::Caller().LastInput, "ok");
  EXPECT_EQ(Framework().ChatActive, 0);
  EXPECT_EQ(bbs::Caller().MinutesDeducted, 0);
  std::string sent = WithoutEscapes(caller.ReadFor(50));
  std::size_t active = sent.find("Sysop CHAT active at 10:00");
  std::size_t line = sent.find("hello caller");
  std::size_t ended = sent.find("Sysop CHAT ended at 10:00");
  std::size_t redrawn = sent.find("the game's screen");
  EXPECT_LT(active, line);
  EXPECT_LT(line, ended);
  EXPECT_LT(ended, redrawn);
  EXPECT_NE(redrawn, std::string::npos);
  EXPECT_TRUE(test::ConsoleShows({.Top = 3, .Text = {"the game's screen"}}));
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 5, .Left = 10, .Text = {"ok"}}));  // the interrupted answer went on where it was
}

TEST(SysopKeysAllowedTest, OnlyOneInEitherNameTurnsTheKeysOn) {
  struct Case {
    const char* Keys;   // MARLO_SYSOP_KEYS
    const char* Shell;  // MARLO_SYSOP_SHELL
    bool Allowed;
  } cases[] = {{nullptr, nullptr, false}, {"", nullptr, false},   {"0", nullptr, false},
               {"yes", nullptr, false},   {"11", nullptr, false}, {" 1", nullptr, false},
               {"1", nullptr, true},      {nullptr, "1", true},   {"0", "1", true},
               {"1", "0", true},          {nullptr, "yes", false}};
  for (const Case& c : cases)
    EXPECT_EQ(SysopKeysAllowed(c.Keys, c.Shell), c.Allowed)
        << (c.Keys ? c.Keys : "unset") << " / " << (c.Shell ? c.Shell : "unset");
}

// Without the sysop's word that the terminal is theirs, a key from it changes nothing of the
// caller's, the BBS's or the machine's: the terminal may be the caller's own.
TEST_F(SysopKeysTest, WithoutTheSysopsSettingOnlyTheLocalScreensKeysWork) {
  Framework().SysopKeysOn = false;
  bbs::CallerState& c = bbs::Caller();
  c.DropFileType = 1;  // PCBoard, where Alt-X and Alt-N mean something
  c.SysopFlag = " ";
  const bbs::CallerState before = c;
  for (const int code :
       {kKeyUp, kKeyDown, kKeyRight, kKeyLeft, kKeyF3, kKeyF4, kKeyF7, kKeyAltX, kKeyAltN}) {
    ApplySysopKey(code);
    EXPECT_EQ(c.MinutesDeducted, before.MinutesDeducted) << code;
    EXPECT_EQ(c.SecurityLevel, before.SecurityLevel) << code;
    EXPECT_EQ(c.PrinterOn, before.PrinterOn) << code;
    EXPECT_EQ(c.PageBell, before.PageBell) << code;
    EXPECT_EQ(c.CallerAlarm, before.CallerAlarm) << code;
    EXPECT_EQ(c.SysopFlag, before.SysopFlag) << code;
    EXPECT_EQ(Framework().KeyHelpShown, 0) << code;
  }
  EXPECT_EQ(VisitEndedBy([] { ApplySysopKey(kKeyF8); }), "(visit went on)");

  // F5 and F10 from the console while the caller answers: no shell, no chat.
  test::LinePeer& caller = Connect();
  PutText("the game's screen", 14, 0, 0, 0, 3, 1, 0, 0, 0, 0);
  caller.ReadFor(50);
  platform::ConsoleFeedKeyboard("\x1B[15~\x1B[21~");
  caller.Write("ok\r");
  GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(c.LastInput, "ok");
  EXPECT_EQ(Framework().ChatActive, 0);
  const std::string sent = WithoutEscapes(caller.ReadFor(50));
  EXPECT_EQ(sent.find("Sysop has exited"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("CHAT"), std::string::npos) << sent;

  // Home and F9 touch only the local screen, and the help lists only them.
  ApplySysopKey(kKeyHome);
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Text = {"  F9=Display       "}}));
  ApplySysopKey(kKeyHome);
  ApplySysopKey(kKeyF9);
  EXPECT_EQ(c.LocalDisplay, 0);
  ApplySysopKey(kKeyF9);
  EXPECT_EQ(c.LocalDisplay, -1);
}

TEST_F(SysopKeysTest, ShellSaysGoodbyeAndComesBack) {
  test::LinePeer& caller = Connect();
  PutText("the game's screen", 14, 0, 0, 0, 3, 1, 0, 0, 0, 0);
  caller.ReadFor(50);
  platform::ConsoleFeedKeyboard("\x1B[15~\r");
  caller.Write("ok\r");
  GetKey(0, 0, 15, 0, 0, "", 0, 0, 0, 0, 1);
  EXPECT_EQ(bbs::Caller().LastInput, "ok");
  std::string sent = WithoutEscapes(caller.ReadFor(50));
  std::size_t away = sent.find("Sysop has exited to DOS ...");
  std::size_t back = sent.find("I'm back. Thanks for waiting!");
  std::size_t redrawn = sent.find("the game's screen");
  EXPECT_LT(away, back);
  EXPECT_LT(back, redrawn);
  EXPECT_NE(redrawn, std::string::npos);
}

TEST(SysopShellPathTest, ShellFromTheEnvironmentOrTheUserEntry) {
  const char* saved = std::getenv("SHELL");
  std::string keep = saved != nullptr ? saved : "";
  setenv("SHELL", "/bin/dash", 1);
  EXPECT_EQ(SysopShellPath(), "/bin/dash");
  setenv("SHELL", "", 1);
  EXPECT_FALSE(SysopShellPath().empty());
  EXPECT_EQ(SysopShellPath()[0], '/');
  if (saved != nullptr) {
    setenv("SHELL", keep.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
}

}  // namespace
}  // namespace marlo::door
