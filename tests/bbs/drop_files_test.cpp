#include "bbs/drop_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_text.h"
#include "platform/error.h"
#include "support/temp_dir.h"

namespace marlo::bbs {
namespace {

using droptest::Fixture;
using droptest::kNow;
using marlo::test::TempDir;

struct ReaderCase {
  const char* Name;
  std::function<void(CallerState&)> Read;
  int Location;
  std::int16_t Type;
};

TEST(DropFiles, MissingDropFileRaisesFileNotFoundAtTheReadersLocation) {
  const ReaderCase cases[] = {
      {"DOOR.SYS", [](CallerState& c) { ReadDoorSys(c, kNow); }, 30, kDoorSys},
      {"CALLINFO.BBS", [](CallerState& c) { ReadCallinfoBbs(c); }, 20, kCallinfoBbs},
      {"DORINFO1.DEF", [](CallerState& c) { ReadDorinfoDef(c, kNow); }, 40, kDorinfoDef},
      {"SFDOORS.DAT", [](CallerState& c) { ReadSfdoorsDat(c, kNow); }, 120, kSfdoorsDat},
      {"USERINFO.DAT", [](CallerState& c) { ReadUserinfoDat(c); }, 75, kUserinfoDat},
      {"GTUSER.BBS", [](CallerState& c) { ReadGtuserBbs(c, kNow); }, 45, kGtuserBbs},
      {"TRIBBS.SYS", [](CallerState& c) { ReadTribbsSys(c, kNow); }, 73, kTribbsSys},
  };
  const TempDir dir;
  for (const ReaderCase& test : cases) {
    CallerState caller;
    caller.DropFilePath = dir / test.Name;
    try {
      test.Read(caller);
      ADD_FAILURE() << test.Name << " read a missing file";
    } catch (const platform::DoorError& error) {
      EXPECT_EQ(error.Number(), platform::kFileNotFound) << test.Name;
      EXPECT_EQ(error.Location(), test.Location) << test.Name;
      EXPECT_EQ(error.Detail(), dir / (std::string(test.Name) + ": No such file or directory"))
          << test.Name;
    }
    EXPECT_EQ(caller.DropFileType, test.Type) << test.Name;
  }
}

TEST(DropFiles, ReadsWhateverTheCaseAndWritesBackInPlace) {
  const TempDir dir;
  dir.Write("door.sys", Fixture("DOOR.SYS"));
  CallerState caller;
  caller.DropFilePath = dir / "DOOR.SYS";  // start-up upper-cases the configured path
  ReadDoorSys(caller, kNow);
  EXPECT_EQ(caller.DropFileType, kDoorSys);
  EXPECT_EQ(caller.UserName, "Jane Q Player");

  caller.MinutesLeft = 9;
  WriteDropFile(caller, kNow);
  EXPECT_EQ(droptest::ChangedLines(Fixture("DOOR.SYS"), dir.Read("door.sys")),
            (std::map<int, std::string>{{19, "9"}}));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    ++files;
  EXPECT_EQ(files, 1u);  // replaced, not written beside it under another name
}

// Each format the door writes back, read from its file: written back unchanged when no time
// passed, then with the values the visit changed, on their own lines and nowhere else.
TEST(DropFiles, EveryTextFormatWritesBackWhatItReadAndWhatChanged) {
  struct Case {
    const char* Fixture;
    const char* Name;
    std::function<void(CallerState&)> Read;
    std::function<void(CallerState&)> Change;
    std::map<int, std::string> Changed;
  } const cases[] = {
      {"DOOR.SYS",
       "DOOR.SYS",
       [](CallerState& c) { ReadDoorSys(c, kNow); },
       [](CallerState& c) {
         c.MinutesLeft = 7;
         c.LocalDisplay = 0;  // the sysop switched the local display off
         c.PrinterOn = -1;
         c.PageBell = 0;
         c.CallerAlarm = -1;
       },
       {{6, "N"}, {7, "Y"}, {8, "N"}, {9, "Y"}, {19, "7"}}},
      {"CALLINFO.BBS",
       "CALLINFO.BBS",
       [](CallerState& c) { ReadCallinfoBbs(c); },
       [](CallerState& c) {
         c.MinutesLeft = 30;
         c.MinutesUsed = 25;
       },
       {{5, "30"}, {9, "25"}}},
      // Lines 11 and 12 carry " 110" and " 60": a number the door changes is written blanked.
      {"DORINFO2.DEF",
       "DORINFO2.DEF",
       [](CallerState& c) { ReadDorinfoDef(c, kNow); },
       [](CallerState& c) {
         c.MinutesLeft = 5;
         c.SecurityLevel = -1;
       },
       {{11, "-1"}, {12, " 5"}}},
      // Line 16, which the door does not read, comes back as it was.
      {"SFDOORS.DAT",
       "SFDOORS.DAT",
       [](CallerState& c) { ReadSfdoorsDat(c, kNow); },
       [](CallerState& c) {
         c.MinutesLeft = 12;
         c.ErrorCorrected = 0;
       },
       {{7, "12"}, {21, "FALSE"}}},
      {"wildcat/USERINFO.DAT",
       "USERINFO.DAT",
       [](CallerState& c) { ReadUserinfoDat(c); },
       [](CallerState& c) { c.MinutesLeft = 20; },
       {{8, "20"}}},
      {"wildcat/USERINFO.DAT",
       "USERINFO.DAT",
       [](CallerState& c) { ReadUserinfoDat(c); },
       [](CallerState& c) {
         c.MinutesLeft = 20;
         c.HangUp = 1;  // the door ended the call
       },
       {{8, "20"}, {16, "Y"}}},
      {"TRIBBS.SYS",
       "TRIBBS.SYS",
       [](CallerState& c) { ReadTribbsSys(c, kNow); },
       [](CallerState& c) { c.MinutesLeft = 3; },
       {{7, "3"}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Fixture);
    const std::string original = Fixture(test.Fixture);
    const TempDir dir;
    dir.Write(test.Name, original);
    CallerState caller;
    caller.DropFilePath = dir / test.Name;
    test.Read(caller);
    caller.MinutesLeft = caller.MinutesLeftAtEntry;
    caller.MinutesUsed = 10;  // CALLINFO.BBS carries it
    WriteDropFile(caller, kNow);
    EXPECT_EQ(dir.Read(test.Name), original);
    test.Change(caller);
    WriteDropFile(caller, kNow);
    EXPECT_EQ(droptest::ChangedLines(original, dir.Read(test.Name)), test.Changed);
  }
}

TEST(DropFiles, WritersByType) {
  for (int type : {1, 2, 3, 4, 6, 7, 8, 10})
    EXPECT_TRUE(HasDropFileWriter(static_cast<std::int16_t>(type))) << type;
  for (int type : {0, 5, 9, 11, -1})
    EXPECT_FALSE(HasDropFileWriter(static_cast<std::int16_t>(type))) << type;

  const TempDir dir;
  dir.Write("GTUSER.BBS", Fixture("GTUSER.BBS"));
  CallerState caller;
  caller.DropFilePath = dir / "GTUSER.BBS";
  ReadGtuserBbs(caller, kNow);
  WriteDropFile(caller, kNow);  // GTUSER.BBS is never written
  EXPECT_EQ(dir.Read("GTUSER.BBS"), Fixture("GTUSER.BBS"));
}

TEST(DropFiles, OnlyTheHeadOfAHugeFileIsRead) {
  const TempDir dir;
  dir.Write("BIG", std::string(3 * 1024 * 1024, 'x'));
  const std::string head = ReadDropFileHead(dir / "BIG", 52);
  EXPECT_EQ(head.size(), 52 * (kMaxDropLineLength + 2));
  EXPECT_EQ(ReadFileHead(dir / "BIG", 10), "xxxxxxxxxx");
  dir.Write("SMALL", "abc");
  EXPECT_EQ(ReadFileHead(dir / "SMALL", 285), "abc");
}

}  // namespace
}  // namespace marlo::bbs
