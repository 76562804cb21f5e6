#include "session/drop_file_io.h"

#include <string>

#include <gtest/gtest.h>

#include "bbs/caller_state.h"
#include "bbs/pcboard_fixtures.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/error.h"
#include "support/console_screen.h"
#include "support/temp_dir.h"

namespace marlo::session {
namespace {

constexpr platform::ClockTime kNow{2026, 12, 13, 14, 5, 0, 0};

// Reads the drop file and gives the exit status start-up ended with; -1 when it went on.
int ExitStatusOfReading(const std::string& dropFilePath) {
  bbs::CallerState caller;
  caller.DropFilePath = dropFilePath;
  try {
    ReadDropFile(caller, kNow);
  } catch (const platform::ProgramExit& exit) {
    return exit.Code;
  }
  return -1;
}

// PCBoard runs the door with an empty connect speed when nobody is on the line: the door ends
// at once with status 0, before it looks for PCBOARD.DAT or the user file (neither exists here).
TEST(ReadDropFile, PcboardWithoutACallerEndsTheProgramQuietly) {
  test::TempDir dir;
  auto record = bbs::droptest::SamplePcboardSys();
  bbs::droptest::PutAt(record, 18, "     ");
  dir.Write("PCBOARD.SYS", bbs::droptest::RecordString(record));
  dir.Write("USERS.SYS", std::string(285, ' '));

  for (const char* dropFile : {"PCBOARD.SYS", "USERS.SYS"}) {
    EXPECT_EQ(ExitStatusOfReading(dir / dropFile), 0) << dropFile;
    EXPECT_EQ(dir.Read("PCBOARD.SYS"), bbs::droptest::RecordString(record)) << dropFile;
  }
}

// A missing drop file is named on the local screen before the error report takes over; a missing
// file that the drop file leads to (PCBOARD.DAT here) is a plain error 53 without that message.
TEST(ReadDropFile, OnlyAMissingDropFileIsNamedOnTheLocalScreen) {
  test::TempDir dir;
  dir.Write("PCBOARD.SYS", bbs::droptest::RecordString(bbs::droptest::SamplePcboardSys()));
  struct Case {
    const char* DropFile;
    bool Named;
  } cases[] = {{"DOOR.SYS", true}, {"PCBOARD.SYS", false}};
  for (const Case& c : cases) {
    platform::ConsoleReset();
    bbs::CallerState caller;
    caller.DropFilePath = dir / c.DropFile;
    try {
      ReadDropFile(caller, kNow);
      ADD_FAILURE() << c.DropFile << ": read without a file it needs";
    } catch (const platform::DoorError& error) {
      EXPECT_EQ(error.Number(), platform::kFileNotFound) << c.DropFile;
    }
    const ::testing::AssertionResult named =
        test::ConsoleShows({.Top = 19, .Left = 20, .Text = {"Error reading System File!!"}});
    EXPECT_EQ(static_cast<bool>(named), c.Named) << c.DropFile << "\n" << named.message();
  }
}

}  // namespace
}  // namespace marlo::session
