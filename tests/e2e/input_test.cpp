// The input framework seen from outside: a visit set up as door start-up sets one up, on the
// caller's pseudo-terminal line and the sysop's terminal, both read through libvterm. Each case
// runs the framework in a child process; what GetKey left in LastInput, or the DoorExit mode
// when the visit ended, is written to the file "result" in the child's directory.
#include "door/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bbs/caller_line_choice.h"
#include "bbs/caller_state.h"
#include "bbs/com.h"
#include "door/caller_line.h"
#include "door/door_exit_hook.h"
#include "door/framework_state.h"
#include "door/output.h"
#include "door/show_file.h"
#include "door/sysop_keys.h"
#include "e2e/harness/door_process.h"
#include "e2e/harness/vterm_screen_rows.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "support/temp_dir.h"
#include "support/test_caller.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Test clock settings: waits that see no input move the clock on after 100 ms of real time.
const std::pair<std::string, std::string> kIdleSkip{"MARLO_TEST_IDLE_SKIP", "100"};
std::pair<std::string, std::string> TestClock(const char* when) {
  return {"MARLO_TEST_CLOCK", when};
}

void WriteResult(const std::string& text) { std::ofstream("result", std::ios::binary) << text; }

// The child: a remote caller on node 1 with 60 minutes left, status line drawn, line open and
// watched, DoorExit recorded; then the steps.
int RunVisit(int dropFileType, const std::function<void()>& steps) {
  platform::ClockConfigureFromEnvironment();
  bbs::ComChooseLine(bbs::LineNamedBySysop(std::getenv("MARLO_LINE")));
  platform::ConsoleStart(bbs::ComChosenLine());
  bbs::CallerState& c = bbs::Caller();
  test::SetTestCaller(c);
  door::Framework().SysopKeysOn =
      door::SysopKeysAllowed(std::getenv("MARLO_SYSOP_KEYS"), std::getenv("MARLO_SYSOP_SHELL"));
  c.DoorName = "MARLO POKER";
  c.DoorVersion = " 1.0";
  c.ComPort = 1;
  c.ConnectBaud = "14400";
  c.LocalMode = 0;
  c.DropFileType = static_cast<std::int16_t>(dropFileType);
  c.SecurityLevel = 10;
  c.MinutesLeftAtEntry = 60;
  platform::ClockTime now = platform::ClockNow();
  c.DoorStartMinute = static_cast<std::int16_t>(now.Hour * 60 + now.Minute);
  c.LogonMinute = c.DoorStartMinute;
  c.LastActivity = bbs::SecondOfDay();
  door::SetDoorExitHandler([](std::string_view mode) { WriteResult("exit:" + std::string(mode)); });
  int code = 0;
  try {
    door::OpenCallerLine();
    door::WatchCarrier();
    door::ClearScreen(0);
    steps();
    WriteResult(c.LastInput);
  } catch (const platform::ProgramExit& exit) {
    code = exit.Code;
  }
  platform::ConsoleStop();
  return code;
}

// GetKey from row 5, column 1.
std::function<void()> ReadAt5(int maxLength, std::int32_t timeout, int autoReturn) {
  return [=] {
    bbs::Caller().CursorRow = 5;
    bbs::Caller().CursorCol = 1;
    door::GetKey(maxLength, timeout, 15, 0, autoReturn, "", 0, 0, 0, 0, 1);
  };
}

class InputE2eTest : public ::testing::Test {
 protected:
  std::unique_ptr<DoorProcess> Start(std::function<void()> steps,
                                     std::vector<std::pair<std::string, std::string>> env = {},
                                     int dropFileType = 3) {
    DoorOptions options;
    options.WorkDir = fs::absolute(dir_.Path()).string();
    options.Env = std::move(env);
    // A fixed start, so no minute turns over while a case looks at the status line.
    if (std::none_of(options.Env.begin(), options.Env.end(),
                     [](const auto& kv) { return kv.first == "MARLO_TEST_CLOCK"; }))
      options.Env.push_back(TestClock("2024-01-05T10:00:05"));
    // The sysop's terminal is the harness's second pseudo-terminal: the sysop's own.
    if (std::none_of(options.Env.begin(), options.Env.end(),
                     [](const auto& kv) { return kv.first.starts_with("MARLO_SYSOP_"); }))
      options.Env.emplace_back("MARLO_SYSOP_KEYS", "1");
    return std::make_unique<DoorProcess>(
        [steps, dropFileType] { return RunVisit(dropFileType, steps); }, options);
  }

  // Waits for the child to end; gives what it wrote to "result".
  std::string Finish(DoorProcess& door, std::chrono::milliseconds timeout = 10s) {
    ExitStatus status = door.WaitForExit(timeout);
    EXPECT_TRUE(status.Exited) << "caller:\n"
                               << door.Caller().Dump() << "local:\n"
                               << door.Local().Dump();
    return dir_.Read("result");
  }

  // Waits until the status line has been drawn whole (it ends in the time, 10:00 on the
  // default test clock).
  static bool StatusLineDrawn(DoorProcess& door) {
    return door.WaitUntil(
        [&] { return test::TextAt(CellsOf(door.Local()), 25, 75, 5) == "10:00"; });
  }

  test::TempDir dir_;
};

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

TEST_F(InputE2eTest, EchoWrapAndBackspaceAcrossTheWrap) {
  auto door = Start(ReadAt5(0, 0, 0));
  const std::string first = std::string(72, 'x') + " ";
  door->TypeCaller(first + "wrapped tail");
  ASSERT_TRUE(door->WaitForCallerText("wrapped tail")) << door->Caller().Dump();
  // clang-format off
  EXPECT_TRUE(Shows(door->Caller(), {
      .Top = 5,
      .Text = {first + Blanks(7),
               "wrapped tail "}}));
  // clang-format on
  EXPECT_TRUE(Shows(door->Local(), {.Top = 6, .Text = {"wrapped tail "}}));

  // Twelve Backspaces empty row 6, the thirteenth goes back after the blank on row 5, the
  // fourteenth takes the blank.
  door->TypeCaller(std::string(14, '\b') + "Z\r");
  EXPECT_EQ(Finish(*door), std::string(72, 'x') + "Z");
  // clang-format off
  EXPECT_TRUE(Shows(door->Caller(), {
      .Top = 5,
      .Text = {std::string(72, 'x') + "Z" + Blanks(7),
               Blanks(80)}}));
  // clang-format on
  EXPECT_EQ(door->Caller().CursorRow(), 6) << "Enter ended the line";
}

TEST_F(InputE2eTest, AFullAnswerRingsTheBellForEveryFurtherCharacter) {
  auto door = Start(ReadAt5(3, 0, 0));
  door->TypeCaller("abcde\r");
  EXPECT_EQ(Finish(*door), "abc");
  EXPECT_EQ(door->Caller().Bells(), 2);
  EXPECT_TRUE(Shows(door->Caller(), {.Top = 5, .Text = {"abc "}}));
}

TEST_F(InputE2eTest, ACallTimeOutGivesMinusOneWithoutALineEnd) {
  auto door = Start(
      [] {
        door::PutText("Answer: ", 14, 0, 0, 0, 5, 1, 0, 0, 0, 0);
        door::GetKey(10, 120, 15, 0, 1, "", 0, 0, 0, 0, 1);
      },
      {TestClock("2024-01-05T10:00:00"), kIdleSkip});
  EXPECT_EQ(Finish(*door), "-1");
  EXPECT_EQ(door->Caller().CursorRow(), 5);
  EXPECT_EQ(door->Caller().CursorCol(), 9);
}

TEST_F(InputE2eTest, NoKeyForFiveMinutesEndsTheVisit) {
  auto door = Start(ReadAt5(10, 0, 1), {TestClock("2024-01-05T10:00:00"), kIdleSkip});
  EXPECT_EQ(Finish(*door), "exit:Y");
  const std::string message = "Keyboard timeout after 5.0 minutes . . .";
  // In light red.
  EXPECT_TRUE(Shows(
      door->Caller(),
      {.Top = 7, .Left = 20, .Text = {message}, .Colours = {"r"}, .Legend = {{'r', {12, 0}}}}))
      << door->Caller().Dump();
  EXPECT_EQ(door->Caller().Bells(), 1);
  EXPECT_TRUE(door->Local().Contains(message));
}

TEST_F(InputE2eTest, ACallerWhoHangsUpEndsTheVisitAtOnce) {
  auto door = Start(ReadAt5(10, 0, 1));
  ASSERT_TRUE(StatusLineDrawn(*door)) << door->Local().Dump();
  door->HangUpCaller();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Finish(*door, 3s), "exit:N");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_TRUE(
      Shows(door->Local(), {.Top = 10, .Left = 20, .Text = {"Carrier lost ... Loading Test BBS"}}));
}

// `length` characters of the local status line's lower row from `col`.
std::string StatusRow(const EmulatedScreen& local, int col, int length) {
  return test::TextAt(CellsOf(local), 25, col, length);
}

// The sysop's terminal sends these; each has a visible effect on the local screen.
struct SysopKeyCase {
  const char* Name;
  std::string Bytes;
  bool (*Shows)(const EmulatedScreen& local);
};

const SysopKeyCase kSysopKeys[] = {
    {"Up", "\x1B[A", [](const EmulatedScreen& s) { return StatusRow(s, 71, 3) == " 65"; }},
    {"Down", "\x1B[B", [](const EmulatedScreen& s) { return StatusRow(s, 71, 3) == " 55"; }},
    {"Right", "\x1B[C", [](const EmulatedScreen& s) { return StatusRow(s, 15, 9) == "Sec(0)=11"; }},
    {"Left", "\x1BOD", [](const EmulatedScreen& s) { return StatusRow(s, 15, 9) == "Sec(0)=9 "; }},
    {"Home", "\x1B[1~",
     [](const EmulatedScreen& s) { return StatusRow(s, 1, 13) == "  F3=Print[N]"; }},
    {"F3", "\x1BOR",
     [](const EmulatedScreen& s) { return StatusRow(s, 1, 13) == "  F3=Print[Y]"; }},
    {"F3 (Linux console)", "\x1B[[C",
     [](const EmulatedScreen& s) { return StatusRow(s, 1, 13) == "  F3=Print[Y]"; }},
    {"F4", "\x1B[14~",
     [](const EmulatedScreen& s) { return StatusRow(s, 16, 10) == "F4=Page[Y]"; }},
    {"F7", "\x1B[18~",
     [](const EmulatedScreen& s) { return StatusRow(s, 38, 11) == "F7=Alarm[Y]"; }},
    {"F9", "\x1B[20~",
     [](const EmulatedScreen& s) {
       return StatusRow(s, 1, 80) == Blanks(80) && !s.Contains("JANE");
     }},
    {"Alt-X", "\x1Bx",
     [](const EmulatedScreen& s) {
       return s.CellAt(24, 74) == ScreenCell{'X', 0, 7, true};
     }},
    {"Alt-N", "\x1BN", [](const EmulatedScreen& s) { return s.CellAt(24, 74).Char == 'N'; }},
};

TEST_F(InputE2eTest, SysopKeysFromTheLocalTerminal) {
  for (const SysopKeyCase& key : kSysopKeys) {
    auto door = Start(ReadAt5(0, 0, 0), {}, /*PCBOARD.SYS*/ 1);
    ASSERT_TRUE(StatusLineDrawn(*door)) << door->Local().Dump();
    ASSERT_FALSE(key.Shows(door->Local())) << key.Name;
    door->TypeLocal(key.Bytes);
    EXPECT_TRUE(door->WaitUntil([&] { return key.Shows(door->Local()); })) << key.Name << "\n"
                                                                           << door->Local().Dump();
    door->TypeCaller("ok\r");
    EXPECT_EQ(Finish(*door), "ok") << key.Name;
  }
}

TEST_F(InputE2eTest, F8SendsTheCallerBackToTheBbs) {
  auto door = Start(ReadAt5(0, 0, 0));
  door->TypeLocal("\x1B[19~");
  EXPECT_EQ(Finish(*door), "exit:Y");
}

TEST_F(InputE2eTest, TheSameBytesFromTheCallerTriggerNothing) {
  auto door = Start(ReadAt5(0, 0, 0), {}, /*PCBOARD.SYS*/ 1);
  ASSERT_TRUE(StatusLineDrawn(*door)) << door->Local().Dump();
  const std::string status24 = test::TextAt(CellsOf(door->Local()), 24, 1, 80);
  const std::string status25 = StatusRow(door->Local(), 1, 80);
  std::string all;
  for (const SysopKeyCase& key : kSysopKeys) all += key.Bytes;
  door->TypeCaller(all + "\x1B[19~\x1B[21~\x1B[15~");
  const std::string echoed = "[A[B[COD[1~OR[[C[14~[18~[20~xN[19~[21~[15~";
  ASSERT_TRUE(door->WaitForCallerText(echoed)) << door->Caller().Dump();
  EXPECT_EQ(test::TextAt(CellsOf(door->Local()), 24, 1, 80), status24);
  EXPECT_EQ(StatusRow(door->Local(), 1, 80), status25);
  EXPECT_TRUE(door->Local().Contains(echoed)) << "no chat, no shell, display still on";
  door->TypeCaller("\r");
  EXPECT_EQ(Finish(*door), echoed);
}

// The time at the end of the local status line has reached hh:mm (on the day after 23:xx).
bool StatusTimeReached(const EmulatedScreen& local, const std::string& hhmm) {
  const std::string shown = StatusRow(local, 75, 5);
  return shown.substr(0, 2) == "00" && shown >= hhmm;
}

TEST_F(InputE2eTest, AChatAcrossMidnightGivesBackItsTrueMinutes) {
  auto door = Start(ReadAt5(0, 0, 0), {TestClock("2024-01-05T23:58:10"), kIdleSkip});
  door->TypeLocal("\x1B[21~");
  ASSERT_TRUE(door->WaitForLocalText("Sysop CHAT active at 23:5")) << door->Local().Dump();
  ASSERT_TRUE(door->WaitForCallerText("Sysop CHAT active at 23:5")) << door->Caller().Dump();
  door->TypeCaller("hello sysop\r");
  ASSERT_TRUE(door->WaitForLocalText("hello sysop"));
  ASSERT_TRUE(door->WaitUntil([&] { return StatusTimeReached(door->Local(), "00:01"); }))
      << door->Local().Dump();
  door->TypeLocal("hello caller\r");
  ASSERT_TRUE(door->WaitForCallerText("hello caller")) << door->Caller().Dump();
  ASSERT_TRUE(door->WaitUntil([&] { return StatusTimeReached(door->Local(), "00:02"); }))
      << door->Local().Dump();
  door->TypeLocal("\x1B");
  ASSERT_TRUE(door->WaitForCallerText("Sysop CHAT ended at 00:0")) << door->Caller().Dump();
  ASSERT_TRUE(door->WaitForLocalText("Press (ENTER) to Continue"));
  // The chat's minutes came back: the caller has the 60 minutes of the start, less what has
  // passed since the chat ended. Counted across midnight as a negative chat, the time would
  // have run out.
  const int left = std::stoi(StatusRow(door->Local(), 71, 3));
  EXPECT_GE(left, 58) << door->Local().Dump();
  EXPECT_LE(left, 60) << door->Local().Dump();
  door->TypeLocal("\r");
  door->TypeCaller("done\r");
  EXPECT_EQ(Finish(*door), "done");
}

TEST_F(InputE2eTest, TheSysopsShellRunsOnTheLocalTerminal) {
  auto door = Start(
      [] {
        door::PutText("the game's screen", 14, 0, 0, 0, 3, 1, 0, 0, 0, 0);
        ReadAt5(0, 0, 0)();
      },
      {{"SHELL", "/bin/sh"}, {"PS1", "shell> "}, {"MARLO_SYSOP_SHELL", "1"}});
  door->TypeLocal("\x1B[15~");
  ASSERT_TRUE(door->WaitForCallerText("Sysop has exited to DOS ...")) << door->Caller().Dump();
  ASSERT_TRUE(door->WaitForLocalText("shell> ")) << door->Local().Dump();
  // An interrupt typed in the shell is the shell's, not the door's: the shell prompts again.
  door->TypeLocal("\x03");
  ASSERT_TRUE(door->WaitUntil([&] {
    int prompts = 0;
    for (int row = 1; row <= 25; ++row)
      prompts +=
          test::TextAt(CellsOf(door->Local()), row, 1, 80).find("shell>") != std::string::npos;
    return prompts >= 2;
  })) << door->Local().Dump();
  door->TypeLocal("echo in-the-$((40+2))-shell\r");
  ASSERT_TRUE(door->WaitForLocalText("in-the-42-shell")) << door->Local().Dump();
  door->TypeLocal("exit\r");
  ASSERT_TRUE(door->WaitForLocalText("I'm back. Thanks for waiting!")) << door->Local().Dump();
  ASSERT_TRUE(door->WaitForCallerText("I'm back. Thanks for waiting!"));
  door->TypeLocal("\r");
  ASSERT_TRUE(door->WaitUntil(
      [&] { return test::TextAt(CellsOf(door->Caller()), 3, 1, 17) == "the game's screen"; }));
  EXPECT_TRUE(door->WaitUntil([&] {
    return test::TextAt(CellsOf(door->Local()), 3, 1, 17) == "the game's screen";
  })) << door->Local().Dump();
  EXPECT_FALSE(door->Local().Contains("I'm back"));
  door->TypeCaller("after\r");
  EXPECT_EQ(Finish(*door), "after");
}

TEST_F(InputE2eTest, AFiftyLineFileIsShownTwentyOneLinesAtATime) {
  std::string text;
  for (int i = 1; i <= 50; ++i) text += "line " + std::to_string(i) + "\r\n";
  dir_.Write("FIFTY.TXT", text);
  auto door = Start([] { door::ShowFile("fifty.txt"); });
  const std::string more = "Press (ENTER) to Continue or (E) to Exit";
  ASSERT_TRUE(door->WaitForCallerText(more)) << door->Caller().Dump();
  // The first 21 lines, then an empty row 22.
  std::vector<std::string> page;
  for (int row = 1; row <= 21; ++row)
    page.push_back(("line " + std::to_string(row) + "   ").substr(0, 8));
  page.push_back(Blanks(80));
  EXPECT_TRUE(Shows(door->Caller(), {.Top = 1, .Text = page}));
  door->TypeCaller("\r");
  ASSERT_TRUE(door->WaitForCallerText("line 42")) << door->Caller().Dump();
  ASSERT_TRUE(door->WaitForCallerText(more));
  door->TypeCaller("\r");
  ASSERT_TRUE(door->WaitForCallerText("line 50")) << door->Caller().Dump();
  ASSERT_TRUE(door->WaitForCallerText("Press (ENTER) to Continue"));
  EXPECT_FALSE(door->Caller().Contains(more));
  door->TypeCaller("\r");
  Finish(*door);

  // Later pages start on a cleared screen. A clear (ESC[2J) homes the cursor on the BBS
  // terminals callers use, not on the xterm-like screen of this test, so the order of what was
  // sent is checked instead of rows.
  const std::string& sent = door->CallerBytes();
  auto at = [&](const std::string& what, std::size_t from = 0) { return sent.find(what, from); };
  const std::size_t firstPrompt = at("Continue or (");
  const std::size_t secondPrompt = at("Continue or (", firstPrompt + 1);
  EXPECT_LT(at(std::string("line 21\0\r\n", 10)), firstPrompt);
  EXPECT_LT(firstPrompt, at("\x1B[2J", firstPrompt));
  EXPECT_LT(at("\x1B[2J", firstPrompt), at("line 22"));
  EXPECT_LT(at(std::string("line 42\0\r\n", 10)), secondPrompt);
  EXPECT_LT(secondPrompt, at("\x1B[2J", secondPrompt));
  EXPECT_LT(at("\x1B[2J", secondPrompt), at("line 43"));
  EXPECT_NE(at("line 50"), std::string::npos);
  EXPECT_EQ(at("Continue or (", secondPrompt + 1), std::string::npos);
}

TEST_F(InputE2eTest, APositionedAnsiScreenGoesOutInOnePiece) {
  const std::string screen = "\x1B[2J\x1B[10;30H\x1B[1;33mCENTRE\r\n\x1B[A\x1B[A\x1B[0mUP\r\n";
  dir_.Write("TITLE.ANS", screen);
  auto door = Start([] { door::ShowFile("TITLE.ANS"); });
  ASSERT_TRUE(door->WaitForCallerText("Press (ENTER) to Continue")) << door->Caller().Dump();
  // CENTRE in yellow; UP two rows up from after it.
  EXPECT_TRUE(Shows(
      door->Caller(),
      {.Top = 10, .Left = 30, .Text = {"CENTRE"}, .Colours = {"y"}, .Legend = {{'y', {14, 0}}}}));
  EXPECT_TRUE(Shows(door->Caller(), {.Top = 8, .Left = 36, .Text = {"UP"}}));
  const std::string joined = "\x1B[2J\x1B[10;30H\x1B[1;33mCENTRE\x1B[A\x1B[A\x1B[0mUP";
  EXPECT_NE(door->CallerBytes().find(joined + '\0'), std::string::npos);
  door->TypeCaller("\r");
  Finish(*door);
}

}  // namespace
}  // namespace marlo::e2e
