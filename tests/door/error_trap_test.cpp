#include "door/error_trap.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "door/big_text.h"
#include "door/error_log.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "support/console_screen.h"
#include "support/error_banner.h"
#include "support/process_state.h"
#include "support/temp_dir.h"

namespace marlo::door {
namespace {

namespace fs = std::filesystem;

using test::ConsoleText;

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
  static void Report(int number, int location) {
    try {
      ReportError(number, location);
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
  EXPECT_EQ(ConsoleText(3, 1, 23), std::string(23, ' ')) << "the text area is cleared";

  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(ConsoleText(8 + r, 20, 67), test::kErrorBannerRows[r]) << "banner row " << 8 + r;
  }
  EXPECT_EQ(platform::ConsoleCellAt(8, 20).Attr, 207);
  EXPECT_EQ(ConsoleText(8, 19, 19), " ");

  EXPECT_EQ(ConsoleText(20, 20, 50), "File not found  Aborting.......");
  EXPECT_EQ(platform::ConsoleCellAt(20, 20).Attr, 0x8C) << "blinking light red";
  EXPECT_EQ(platform::ConsoleCellAt(20, 35).Attr, 0x0F) << "white";
  EXPECT_EQ(platform::ConsoleCursorRow(), 21);
  EXPECT_EQ(platform::ConsoleCursorCol(), 1);
}

TEST_F(ErrorTrapTest, UnknownNumbersAndLaterFailuresAppend) {
  Report(99, 0);
  EXPECT_EQ(ConsoleText(20, 20, 51), "Undefined error  Aborting.......");

  ASSERT_TRUE(platform::ClockStartAt("1996-02-16T09:00:00"));
  Report(61, 412);
  EXPECT_EQ(Log(),
            "Hinges: ERROR #  99  in Line 0  ON 02-15-1996 AT 14:05:09\r\n"
            "Hinges: ERROR #  61  in Line 412  ON 02-16-1996 AT 09:00:00\r\n");
}

TEST_F(ErrorTrapTest, ALogThatCannotBeWrittenIsReportedAndTheProgramStillEnds) {
  fs::create_directory(kErrorLogName);
  ::testing::internal::CaptureStderr();
  Report(53, 30);
  const std::string stderrText = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(ConsoleText(20, 20, 34), "File not found ");
  EXPECT_NE(ConsoleText(22, 20, 80).find("Could not write HINGES.ERR"), std::string::npos);
  EXPECT_NE(stderrText.find("Could not write HINGES.ERR"), std::string::npos);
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
  EXPECT_EQ(platform::ConsoleCellAt(1, 3), (platform::Cell{219, 0x1E}));
  EXPECT_EQ(platform::ConsoleCellAt(1, 6), (platform::Cell{219, 0x1E}));
  EXPECT_EQ(platform::ConsoleCellAt(1, 7), before);
  EXPECT_EQ(ConsoleText(2, 1, 8), "   \xDB\xDB   ");
}

TEST_F(BigTextTest, NothingIsDrawnForAnEmptyTextOrBeyondTheScreen) {
  const platform::ScreenCells empty = platform::ConsoleSnapshot();
  BigText("", "#", 1, 1, 7);
  EXPECT_EQ(platform::ConsoleSnapshot(), empty);

  // "A" starts ..###...; at column 77 its first row reaches past column 80, and rows past 25
  // do not exist: neither may wrap onto the screen.
  BigText("A", "#", 20, 77, 7);
  EXPECT_EQ(ConsoleText(20, 77, 80), "  ##");
  EXPECT_EQ(ConsoleText(25, 77, 80), "##  ") << "the sixth row of A, ##...##.";
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(ConsoleText(row, 1, 8), std::string(8, ' ')) << "row " << row;
  }
}

}  // namespace
}  // namespace marlo::door
