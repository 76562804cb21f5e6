#include "session/door_exit.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "bbs/caller_state.h"
#include "bbs/drop_choice.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "support/console_screen.h"
#include "support/process_state.h"
#include "support/temp_dir.h"

namespace marlo::session {
namespace {

class DoorExitTest : public marlo::test::ProcessStateTest {
 protected:
  void SetUp() override {
    platform::ClockStartAt("2026-12-13T14:05:00");
    bbs::CallerState& c = bbs::Caller();
    c.DoorName = "MARLO";
    c.BbsName = "The Test BBS";
    c.FirstName = "JOHN";
    c.UserName = "JOHN DOE";
    c.LocalMode = 1;  // no line: the exit's modem steps are not taken
    c.LocalDisplay = -1;
    c.AnsiTerminal = -1;
    c.MinutesLeft = 33;
    c.MinutesUsed = 12;
    c.CrLf = "\r\n";
  }

  // Runs DoorExit and gives the exit status it ended with.
  static int Exit(const char* mode) {
    try {
      DoorExit(mode);
    } catch (const platform::ProgramExit& exit) {
      return exit.Code;
    }
    ADD_FAILURE() << "DoorExit returned";
    return -1;
  }

  test::TempDir dir_;
};

TEST_F(DoorExitTest, EndingTheCallSetsTheExitStatusTheBbsExpects) {
  struct Case {
    std::int16_t Type;
    const char* File;
    const char* Mode;
    int Code;
    std::int16_t HangUp;
  } cases[] = {
      {bbs::kDoorSys, "DOOR.SYS", "g", 62, 1},         // a small g is G
      {bbs::kCallinfoBbs, "CALLINFO.BBS", "G", 1, 1},  // Wildcat! reads 1
      {bbs::kDoorSys, "DOOR.SYS", "Y", 0, 0},
      {bbs::kDorinfoDef, "DORINFO1.DEF", "N", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File + std::string(" ") + c.Mode);
    bbs::CallerState& caller = bbs::Caller();
    caller.HangUp = 0;
    caller.DropFileType = c.Type;
    caller.DropFilePath = dir_ / c.File;
    EXPECT_EQ(Exit(c.Mode), c.Code);
    EXPECT_EQ(caller.HangUp, c.HangUp);
    EXPECT_FALSE(dir_.Read(c.File).empty()) << "the drop file is written back";
  }
}

TEST_F(DoorExitTest, AVisitWithoutADropFileSaysSoAndStillEnds) {
  bbs::Caller().DropFileType = bbs::kNoDropFile;
  EXPECT_EQ(Exit("N"), 0);
  EXPECT_TRUE(test::ConsoleShows({.Top = 20, .Left = 20, .Text = {"Error writing System File!!"}}));
}

TEST_F(DoorExitTest, GtuserBbsHasNoWriterAndNeedsNone) {
  bbs::CallerState& caller = bbs::Caller();
  caller.DropFileType = bbs::kGtuserBbs;
  caller.DropFilePath = dir_ / "GTUSER.BBS";
  EXPECT_EQ(Exit("Y"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "GTUSER.BBS")) << "nothing written";
  EXPECT_FALSE(
      test::ConsoleShows({.Top = 20, .Left = 20, .Text = {"Error writing System File!!"}}));
}

TEST_F(DoorExitTest, APendingErrorIsLoggedAtTheExit) {
  // The log lives in the door's working directory.
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(dir_.Path());
  bbs::Caller().DropFileType = bbs::kGtuserBbs;
  NotePendingError(68, 12);
  const int code = Exit("N");
  NotePendingError(0, 0);
  std::filesystem::current_path(home);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir_.Read("HINGES.ERR"),
            "Hinges: ERROR #  68  AT LINE  12  ON 12-13-2026 AT 14:05:00\r\n");
}

}  // namespace
}  // namespace marlo::session
