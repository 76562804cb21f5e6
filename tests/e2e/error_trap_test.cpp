// The error trap seen from outside: the real program, made to fail through MARLO_TEST_FAIL, on
// a sysop terminal read through libvterm.
#include <termios.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e/harness/door_process.h"
#include "e2e/harness/door_wait.h"
#include "e2e/harness/vterm_screen_rows.h"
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
    EXPECT_TRUE(door.Local().CursorVisible())
        << "the console's last bytes: " << Tail(door.LocalBytes());
  }

  // The end of what the door wrote to the sysop's terminal, control bytes as <decimal>.
  static std::string Tail(const std::string& bytes) {
    std::string shown;
    for (unsigned char c : bytes.substr(bytes.size() > 160 ? bytes.size() - 160 : 0))
      shown += c < 0x20 ? "<" + std::to_string(c) + ">" : std::string(1, static_cast<char>(c));
    return shown;
  }

  test::TempDir dir_;
};

TEST_F(ErrorTrapE2eTest, AFailureShowsTheBannerLogsItAndEndsWithStatus2) {
  DoorProcess door(MARLO_BINARY, Options("53,30"));
  const ExitStatus status = door.WaitForExit();

  ASSERT_TRUE(status.Exited) << door.Local().Dump();
  EXPECT_EQ(status.Code, 2);
  EXPECT_EQ(Log(),
            "Hinges: ERROR #  53  in Line 30  ON 02-15-1996 AT 14:05:09  MARLO_TEST_FAIL\r\n");

  const EmulatedScreen& screen = door.Local();
  // The banner in blinking white on red (B); the message in blinking light red (R) and white (W).
  const test::ColourLegend colours = {{'B', {15, 4, true}}, {'R', {12, 0, true}}, {'W', {15, 0}}};
  EXPECT_TRUE(
      Shows(screen, {.Top = 8,
                     .Left = 20,
                     .Text = {std::begin(test::kErrorBannerRows), std::end(test::kErrorBannerRows)},
                     .Colours = {"B", "", "", "", "", "", "", ""},
                     .Legend = colours}))
      << screen.Dump();
  EXPECT_TRUE(Shows(screen, {.Top = 20,
                             .Left = 20,
                             .Text = {"File not found  Aborting......."},
                             .Colours = {"R               W"},
                             .Legend = colours}));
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
