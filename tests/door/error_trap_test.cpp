#include "door/error_trap.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "bbs/com.h"
#include "door/big_text.h"
#include "door/error_log.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "platform/line_setting.h"
#include "support/console_screen.h"
#include "support/error_banner.h"
#include "support/process_state.h"
#include "support/temp_dir.h"

namespace marlo::door {
namespace {

namespace fs = std::filesystem;

// The colours these screens are checked in: e blinking white on red, b blinking light red,
// w white, y yellow on blue.
const test::ColourLegend kTrapColours = {
    {'e', {15, 4, true}}, {'b', {12, 0, true}}, {'w', {15, 0}}, {'y', {14, 1}}};

// Each failure runs in a directory of its own, so that HINGES.ERR starts missing.
class ErrorTrapTest : public marlo::test::ProcessStateTest {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    fs::current_path(dir_.Path());
    ASSERT_TRUE(platform::ClockStartAt("1996-02-15T14:05:09"));
  }
  void TearDown() override { fs::current_path(home_); }

  static std::string Log() {
    std::ifstream in(kErrorLogName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // ReportError must end the program by unwinding with exit status 2.
  static void Report(int number, int location, std::string_view detail = {}) {
    try {
      ReportError(number, location, detail);
    } catch (const platform::ProgramExit& exit) {
      EXPECT_EQ(exit.Code, 2);
      return;
    }
    ADD_FAILURE() << "ReportError returned";
  }

  test::TempDir dir_;
  fs::path home_;
};

TEST_F(ErrorTrapTest, ShowsTheBannerAndTextAndLogsTheFailure) {
  platform::ConsoleGotoXY(3, 1);
  platform::ConsoleWrite("left over from the game");

  Report(53, 30);

  EXPECT_EQ(Log(), "Hinges: ERROR #  53  in Line 30  ON 02-15-1996 AT 14:05:09\r\n");
  EXPECT_TRUE(test::ConsoleShows({.Top = 3, .Text = {std::string(23, ' ')}}))
      << "the text area is cleared";

  // The banner from (8, 20) in blinking white on red, a blank before it.
  std::vector<std::string> bannerColours(8);
  bannerColours[0] = "e";
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 8,
       .Left = 20,
       .Text = {std::begin(test::kErrorBannerRows), std::end(test::kErrorBannerRows)},
       .Colours = bannerColours,
       .Legend = kTrapColours}));
  EXPECT_TRUE(test::ConsoleShows({.Top = 8, .Left = 19, .Text = {" "}}));

  // The failure's text in blinking light red, the rest in white.
  // clang-format off
  EXPECT_TRUE(test::ConsoleShows({
      .Top = 20,
      .Left = 20,
      .Text = {"File not found  Aborting......."},
      .Colours = {"b              w"},
      .Legend = kTrapColours}));
  // clang-format on
  EXPECT_EQ(platform::ConsoleCursorRow(), 21);
  EXPECT_EQ(platform::ConsoleCursorCol(), 1);
}

// What failed, in words, follows the log line's old form and shows on the row below the text.
TEST_F(ErrorTrapTest, WhatFailedIsNamedOnTheScreenAndAfterTheLogLine) {
  Report(70, 12, "MARLO.USR: Permission denied");
  EXPECT_EQ(Log(),
            "Hinges: ERROR #  70  in Line 12  ON 02-15-1996 AT 14:05:09  MARLO.USR: Permission "
            "denied\r\n");
  EXPECT_TRUE(test::ConsoleShows({.Top = 20,
                                  .Left = 1,
                                  .Text = {"                   Permission denied  Aborting.......",
                                           "MARLO.USR: Permission denied"}}));
  // Control characters of a name from outside never break the log's one line per failure.
  fs::remove(kErrorLogName);
  Report(53, 30, "NODE\r\n1.CFG: No such file or directory");
  EXPECT_EQ(Log(),
            "Hinges: ERROR #  53  in Line 30  ON 02-15-1996 AT 14:05:09  NODE  1.CFG: No such file "
            "or directory\r\n");
}

TEST_F(ErrorTrapTest, UnknownNumbersAndLaterFailuresAppend) {
  Report(99, 0);
  EXPECT_TRUE(
      test::ConsoleShows({.Top = 20, .Left = 20, .Text = {"Undefined error  Aborting......."}}));

  ASSERT_TRUE(platform::ClockStartAt("1996-02-16T09:00:00"));
  Report(61, 412);
  EXPECT_EQ(Log(),
            "Hinges: ERROR #  99  in Line 0  ON 02-15-1996 AT 14:05:09\r\n"
            "Hinges: ERROR #  61  in Line 412  ON 02-16-1996 AT 09:00:00\r\n");
}

// The log a folder: the failure's line goes to standard error (not the caller's line here).
TEST_F(ErrorTrapTest, ALogThatCannotBeWrittenLeavesItsLineOnStandardError) {
  int line[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line), 0);
  bbs::ComChooseLine(platform::ParseLineSetting("fd:" + std::to_string(line[0])));
  fs::create_directory(kErrorLogName);
  ::testing::internal::CaptureStderr();
  Report(53, 30, "MARLO.USR: No such file or directory");
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  ::close(line[0]);
  ::close(line[1]);

  EXPECT_TRUE(test::ConsoleShows({.Top = 20, .Left = 20, .Text = {"File not found "}}));
  EXPECT_NE(test::TextAt(test::LocalConsole, 22, 20, 61).find("Could not write HINGES.ERR"),
            std::string::npos);
  EXPECT_EQ(stderrText,
            "marlo: could not write HINGES.ERR (HINGES.ERR: is a folder, not a regular file): "
            "Hinges: ERROR #  53  in Line 30  ON 02-15-1996 AT 14:05:09  MARLO.USR: No such file "
            "or directory\n");
}

TEST_F(ErrorTrapTest, TheTrapTurnsEveryFailureIntoAnExitStatus) {
  struct Case {
    const char* Name;
    std::function<void()> Body;
    int Exit;
    const char* LogLine;  // nullptr: nothing is logged
  } cases[] = {
      {"returns", [] {}, 0, nullptr},
      {"ends on purpose", [] { throw platform::ProgramExit{62}; }, 62, nullptr},
      {"raised failure", [] { platform::RaiseError(platform::kFileNotFound, "MARLO.USR", 30); }, 2,
       "Hinges: ERROR #  53  in Line 30 "},
      {"memory exhausted", [] { throw std::bad_alloc(); }, 2, "Hinges: ERROR #  7  in Line 0 "},
      {"index out of range", [] { (void)std::string().at(1); }, 2,
       "Hinges: ERROR #  9  in Line 0 "},
      {"overflow", [] { throw std::overflow_error("x"); }, 2, "Hinges: ERROR #  6  in Line 0 "},
      {"system call", [] { throw std::system_error(ENOSPC, std::generic_category()); }, 2,
       "Hinges: ERROR #  61  in Line 0 "},
      {"anything else", [] { throw std::runtime_error("x"); }, 2, "Hinges: ERROR #  5  in Line 0 "},
  };
  for (const Case& c : cases) {
    fs::remove(kErrorLogName);
    EXPECT_EQ(RunUnderErrorTrap(c.Body), c.Exit) << c.Name;
    if (c.LogLine == nullptr) {
      EXPECT_FALSE(fs::exists(kErrorLogName)) << c.Name;
    } else {
      EXPECT_EQ(Log().rfind(c.LogLine, 0), 0u) << c.Name << ": " << Log();
    }
  }
}

class BigTextTest : public marlo::test::ProcessStateTest {};

TEST_F(BigTextTest, SetPixelsTakeTheFillAndClearPixelsKeepTheScreen) {
  platform::ConsoleGotoXY(1, 1);
  platform::ConsoleWrite("xxxxxxxx");
  const platform::Cell before = platform::ConsoleCellAt(1, 1);

  BigText("I", "", 1, 1, 0x1E);

  // "I" starts ..####..: columns 3 to 6 of its first row.
  EXPECT_EQ(platform::ConsoleCellAt(1, 1), before);
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 1, .Left = 3, .Text = {"█"}, .Colours = {"y"}, .Legend = kTrapColours}));
  EXPECT_TRUE(test::ConsoleShows(
      {.Top = 1, .Left = 6, .Text = {"█"}, .Colours = {"y"}, .Legend = kTrapColours}));
  EXPECT_EQ(platform::ConsoleCellAt(1, 7), before);
  EXPECT_TRUE(test::ConsoleShows({.Top = 2, .Text = {"   ██   "}}));
}

TEST_F(BigTextTest, NothingIsDrawnForAnEmptyTextOrBeyondTheScreen) {
  const platform::ScreenCells empty = platform::ConsoleSnapshot();
  BigText("", "#", 1, 1, 7);
  EXPECT_EQ(platform::ConsoleSnapshot(), empty);

  // "A" starts ..###...; at column 77 its first row reaches past column 80, and rows past 25
  // do not exist: neither may wrap onto the screen.
  BigText("A", "#", 20, 77, 7);
  EXPECT_TRUE(test::ConsoleShows({.Top = 20, .Left = 77, .Text = {"  ##"}}));
  EXPECT_TRUE(test::ConsoleShows({.Top = 25, .Left = 77, .Text = {"##  "}}))
      << "the sixth row of A, ##...##.";
  EXPECT_TRUE(test::ConsoleShows({.Top = 1, .Text = std::vector(25, std::string(8, ' '))}))
      << "the left of every row is blank";
}

}  // namespace
}  // namespace marlo::door
