// Drop files written by real BBS packages (tests/data/bbs-samples): every one of a format the
// door reads must parse, and must survive being written back and read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "bbs/drop_fixtures.h"
#include "bbs/drop_formats.h"

namespace marlo::bbs {
namespace {

namespace fs = std::filesystem;
using droptest::kNow;
using droptest::ReadWholeFile;

struct Expected {
  const char* UserName;
  std::int16_t ComPort;
  const char* ConnectBaud;
  std::int16_t MinutesLeft;
};

const std::map<std::string, Expected>& KnownSamples() {
  static const std::map<std::string, Expected> known = {
      {"edandd-DOOR.SYS", {"John Stephenson", 0, "LOCAL", 1440}},
      {"mystic-DOOR.SYS", {"Dexter Cellfish", 1, "38400", 999}},
      {"renegade-DOOR.SYS", {"Lee Palmer", 0, "LOCAL", 32762}},
      {"roo-DOOR.SYS", {"Frank Boyd", 4, "19200", 998}},
      {"spaceace-DOOR.SYS", {"BEAN ZILLA", 0, "LOCAL", 452}},
      {"synchronet322-linux-DOOR.SYS", {"Sysop", 1, "38400", 546}},
      {"unknownbbs1994-DOOR.SYS", {"CORPORAL CLEGG", 0, "LOCAL", 32756}},
      {"planetzod-DORINFO1.DEF", {"Jason Kessler", 2, "38400", 60}},
      {"renegade-DORINFO1.DEF", {"LEE PALMER", 0, "LOCAL", 32762}},
      {"sonicbbs-DORINFO1.DEF", {"anubis ", 2, "2400", 19}},
  };
  return known;
}

// Reads a sample as the door would for its format; false when the door does not read it.
bool ReadSample(const std::string& content, const std::string& path, CallerState& caller) {
  caller.DropFilePath = path;
  switch (ChooseDropFile(path)) {
    case kDoorSys:
      ParseDoorSys(content, kNow, caller);
      return true;
    case kDorinfoDef:
      ParseDorinfoDef(content, kNow, caller);
      return true;
    case kCallinfoBbs:
      ParseCallinfoBbs(content, caller);
      return true;
    case kSfdoorsDat:
      ParseSfdoorsDat(content, kNow, caller);
      return true;
    case kTribbsSys:
      ParseTribbsSys(content, kNow, caller);
      return true;
    case kGtuserBbs:
      ParseGtuserBbs(content, kNow, caller);
      return true;
    default:
      return false;
  }
}

std::string WriteSample(CallerState caller) {
  caller.MinutesLeft = caller.MinutesLeftAtEntry;
  switch (caller.DropFileType) {
    case kDoorSys:
      return FormatDoorSys(caller);
    case kDorinfoDef:
      return FormatDorinfoDef(caller);
    case kCallinfoBbs:
      return FormatCallinfoBbs(caller);
    case kSfdoorsDat:
      return FormatSfdoorsDat(caller);
    case kTribbsSys:
      return FormatTribbsSys(caller);
    default:
      return {};
  }
}

TEST(DropSamples, EveryRealDropFileParsesAndSurvivesWriteBack) {
  const fs::path folder = MARLO_BBS_SAMPLES;
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  int read = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const std::string content = ReadWholeFile(entry.path());
    CallerState caller;
    if (!ReadSample(content, entry.path().string(), caller)) continue;
    ++read;

    const auto known = KnownSamples().find(name);
    ASSERT_NE(known, KnownSamples().end()) << "a new sample: add what it should read as";
    EXPECT_EQ(caller.UserName, known->second.UserName);
    EXPECT_EQ(caller.ComPort, known->second.ComPort);
    EXPECT_EQ(caller.ConnectBaud, known->second.ConnectBaud);
    EXPECT_EQ(caller.MinutesLeftAtEntry, known->second.MinutesLeft);

    // Written back and read again, it writes the same bytes: nothing read was lost.
    const std::string written = WriteSample(caller);
    CallerState again;
    ASSERT_TRUE(ReadSample(written, entry.path().string(), again));
    EXPECT_EQ(WriteSample(again), written);
  }
  EXPECT_EQ(read, static_cast<int>(KnownSamples().size()));
}

TEST(DropSamples, QuirksOfTheRealFiles) {
  const fs::path folder = MARLO_BBS_SAMPLES;
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  auto read = [&](const std::string& name) {
    CallerState caller;
    const fs::path path = folder / name;
    EXPECT_TRUE(ReadSample(ReadWholeFile(path), path.string(), caller)) << name;
    return caller;
  };
  const CallerState dos1994 = read("unknownbbs1994-DOOR.SYS");
  EXPECT_EQ(dos1994.Password, ";LKJJ");  // a leading ";" is no comment
  EXPECT_EQ(dos1994.LogonTimeText, "4:59 pm");
  EXPECT_EQ(dos1994.LogonMinute, 240);

  const CallerState mystic = read("mystic-DOOR.SYS");
  EXPECT_EQ(mystic.BirthDate, "2460683");  // a day number, kept as text
  EXPECT_EQ(mystic.MaxDailyFiles, 32768);  // fits its long field

  const CallerState roo = read("roo-DOOR.SYS");  // the 31-line form
  EXPECT_EQ(roo.LastCallDate, "08-13-95");
  EXPECT_EQ(roo.MaxDailyDownloadK, 99999);
  EXPECT_EQ(roo.MainDirPath, "");

  const CallerState spaceace = read("spaceace-DOOR.SYS");  // CR LF and LF mixed
  EXPECT_EQ(spaceace.DoorSysBaud, "38400");
  EXPECT_EQ(spaceace.DoorSysLine3, 8);
  EXPECT_EQ(spaceace.MaxDailyDownloadK, 65535);

  const CallerState edandd = read("edandd-DOOR.SYS");  // 31 lines, then comments
  EXPECT_EQ(edandd.Conferences, "1,2,3,4,5,6,7");
  EXPECT_EQ(edandd.PortBaud, "N");

  const CallerState renegade = read("renegade-DORINFO1.DEF");
  EXPECT_EQ(renegade.IsSysop, 1);  // COM0
  EXPECT_EQ(renegade.NodeNumber, 1);
  EXPECT_EQ(renegade.DropTrailer, "0");
}

}  // namespace
}  // namespace marlo::bbs
