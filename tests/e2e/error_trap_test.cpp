// The error trap seen from outside: the real program, made to fail through MARLO_TEST_FAIL, on
// a sysop terminal read through libvterm.
#include <termios.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e/harness/door_process.h"
#include "e2e/harness/door_wait.h"
#include "support/error_banner.h"
#include "support/temp_dir.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;

class ErrorTrapE2eTest : public ::testing::Test {
 protected:
  DoorOptions Options(const char* failure) const {
    DoorOptions options;
    options.Args = {"MARLO.CFG", "LOCAL"};
    options.WorkDir = fs::absolute(dir_.Path()).string();
    options.Env = {{"MARLO_TEST_CLOCK", "1996-02-15T14:05:09"}};
    if (failure != nullptr) options.Env.emplace_back("MARLO_TEST_FAIL", failure);
    return options;
  }

  std::string Log() const { return dir_.Read("HINGES.ERR"); }

  static void ExpectTerminalRestored(DoorProcess& door) {
    const termios now = door.LocalMode();
    const termios& before = door.LocalModeAtStart();
    EXPECT_EQ(now.c_iflag, before.c_iflag);
    EXPECT_EQ(now.c_oflag, before.c_oflag);
    EXPECT_EQ(now.c_cflag, before.c_cflag);
    EXPECT_EQ(now.c_lflag, before.c_lflag);
    EXPECT_TRUE(door.Local().CursorVisible());
  }

  test::TempDir dir_;
};

TEST_F(ErrorTrapE2eTest, AFailureShowsTheBannerLogsItAndEndsWithStatus2) {
  DoorProcess door(MARLO_BINARY, Options("53,30"));
  const ExitStatus status = door.WaitForExit();

  ASSERT_TRUE(status.Exited) << door.Local().Dump();
  EXPECT_EQ(status.Code, 2);
  EXPECT_EQ(Log(), "Hinges: ERROR #  53  in Line 30  ON 02-15-1996 AT 14:05:09\r\n");

  const EmulatedScreen& screen = door.Local();
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(screen.RowText(8 + r).substr(19, 48), test::kErrorBannerRows[r])
        << "banner row " << 8 + r << "\n"
        << screen.Dump();
  }
  EXPECT_EQ(screen.CellAt(8, 20), (ScreenCell{'#', 15, 4, true})) << "blinking white on red";
  EXPECT_EQ(screen.RowText(20).substr(19, 31), "File not found  Aborting.......");
  EXPECT_EQ(screen.CellAt(20, 20), (ScreenCell{'F', 12, 0, true})) << "blinking light red";
  EXPECT_EQ(screen.CellAt(20, 36), (ScreenCell{'A', 15, 0, false})) << "white";
  EXPECT_FALSE(screen.Contains("Continue")) << "the title screen is cleared away";
  ExpectTerminalRestored(door);
}

TEST_F(ErrorTrapE2eTest, AVisitWithoutFailureLeavesNoLogAndRestoresTheTerminal) {
  DoorOptions options = Options(nullptr);
  options.Env.emplace_back("MARLO_TEST_SEED", "7");  // a deal that reaches the command prompt
  DoorProcess door(MARLO_BINARY, options);
  // Each answer once its question is up and the door has settled to wait for it (a question
  // empties the keyboard first): no instructions, quit the game, leave the standings.
  for (auto [question, key] : {std::pair{"Want Instructions?", "n"},
                               {"(Q)uit Game", "q"},
                               {"Press (ENTER) to Continue", "\r"}}) {
    ASSERT_TRUE(WaitForQuestion(door, door.Local(), question)) << door.Local().Dump();
    door.TypeLocal(key);
  }
  const ExitStatus status = door.WaitForExit();

  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 0);
  EXPECT_FALSE(fs::exists(dir_ / "HINGES.ERR"));
  ExpectTerminalRestored(door);
}

}  // namespace
}  // namespace marlo::e2e
