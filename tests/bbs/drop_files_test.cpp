#include "bbs/drop_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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
      EXPECT_EQ(error.Detail(), kMissingDropFileMessage) << test.Name;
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

TEST(DropFiles, EveryTextFormatWritesBackWhatItRead) {
  struct Case {
    const char* Fixture;
    const char* Name;
    std::function<void(CallerState&)> Read;
  } const cases[] = {
      {"CALLINFO.BBS", "CALLINFO.BBS", [](CallerState& c) { ReadCallinfoBbs(c); }},
      {"DORINFO2.DEF", "DORINFO2.DEF", [](CallerState& c) { ReadDorinfoDef(c, kNow); }},
      {"SFDOORS.DAT", "SFDOORS.DAT", [](CallerState& c) { ReadSfdoorsDat(c, kNow); }},
      {"wildcat/USERINFO.DAT", "USERINFO.DAT", [](CallerState& c) { ReadUserinfoDat(c); }},
      {"TRIBBS.SYS", "TRIBBS.SYS", [](CallerState& c) { ReadTribbsSys(c, kNow); }},
  };
  for (const Case& test : cases) {
    const TempDir dir;
    dir.Write(test.Name, Fixture(test.Fixture));
    CallerState caller;
    caller.DropFilePath = dir / test.Name;
    test.Read(caller);
    caller.MinutesLeft = caller.MinutesLeftAtEntry;
    caller.MinutesUsed = 10;  // CALLINFO.BBS carries it
    WriteDropFile(caller, kNow);
    EXPECT_EQ(dir.Read(test.Name), Fixture(test.Fixture)) << test.Name;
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
