// Start-up and exit seen from outside: the real program started as a BBS starts it, with a
// configuration file and a drop file, its caller on a pseudo-terminal named by MARLO_LINE.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/door_process.h"
#include "support/temp_dir.h"

namespace marlo::e2e {
namespace {

namespace fs = std::filesystem;

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A 52-line DOOR.SYS as GAP-style BBSes write it: COM1, 45 minutes left, logged on at 14:00.
const std::vector<std::string> kDoorSys = {
    "COM1:", "38400", "8", "2", "38400", "Y", "N", "N", "N", "JOHN DOE", "SPRINGFIELD",
    "555-1234", "555-5678", "SECRET", "50", "12", "12-01-26", "2700", "45", "GR", "24", "N",
    "1,2,3", "1", "12/31/99", "7", "Z", "3", "4", "0", "1024", "01/01/70", "C:\\BBS\\",
    "C:\\BBS\\GEN\\", "SYSOP NAME", "JDOE", "00:00", "Y", "N", "N", "7", "0", "12/01/26",
    "14:00", "13:00", "100", "0", "10", "20", "COMMENT", "3", "5"};

class DoorStartExitTest : public ::testing::Test {
 protected:
  DoorOptions Options(std::vector<std::string> args) const {
    DoorOptions options;
    options.Args = std::move(args);
    options.WorkDir = fs::absolute(dir_.Path()).string();
    options.Env = {{"MARLO_TEST_CLOCK", "2026-12-13T14:05:00"}};
    return options;
  }

  // A configuration file whose first line names the drop file; the game's lines follow, with no
  // bulletins and no blackout periods.
  void WriteConfiguration(const std::string& dropFile, int lines = 37) const {
    std::vector<std::string> config = {dropFile, "  The Test BBS  ", "Jane", "Sysop"};
    while (static_cast<int>(config.size()) < lines) {
      const std::size_t line = config.size() + 1;
      config.push_back(line >= 8 && line <= 11 ? "NONE" : line >= 27 && line <= 31 ? "XXXX/YYYY" : "0");
    }
    config.resize(static_cast<std::size_t>(lines));
    dir_.Write("marlo.cfg", CrLfLines(config));
  }

  // The shortest way through a visit from the sysop's keyboard: no instructions, quit the game,
  // leave the standings. Each key once its question is up and the door has settled to wait for
  // it, since a question empties the keyboard first.
  static void QuitTheVisit(DoorProcess& door) {
    for (auto [question, key] : {std::pair{"Want Instructions?", "n"}, {" YOUR TURN ", "q"},
                                 {"Press (ENTER) to Continue", "\r"}}) {
      ASSERT_TRUE(door.WaitForLocalText(question)) << door.Local().Dump();
      door.WaitUntil([] { return false; }, 300ms);
      door.TypeLocal(key);
    }
  }

  testing::TempDir dir_;
};

TEST_F(DoorStartExitTest, DoorSysVisitReachesTheCallerAndWritesTheMinutesLeftBack) {
  // The BBS wrote the drop file in lower case; the configuration names it in capitals.
  WriteConfiguration(fs::absolute(dir_ / "DOOR.SYS").string());
  dir_.Write("door.sys", CrLfLines(kDoorSys));

  DoorProcess door(MARLO_BINARY, Options({"marlo.cfg"}));
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << door.Caller().Dump();
  ASSERT_TRUE(door.WaitForLocalText("JOHN DOE")) << "status line\n" << door.Local().Dump();
  door.TypeLocal("\x1B[B");  // the sysop takes five minutes away
  ASSERT_TRUE(door.WaitUntil([&] { return door.Local().Contains(" 40 "); }))
      << door.Local().Dump();
  QuitTheVisit(door);
  const ExitStatus status = door.WaitForExit();
  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 0);

  EXPECT_NE(door.CallerBytes().find("Thank you for using "), std::string::npos);
  EXPECT_NE(door.CallerBytes().find("Please wait while "), std::string::npos);
  EXPECT_NE(door.CallerBytes().find("The Test BBS"), std::string::npos);

  EXPECT_FALSE(fs::exists(dir_ / "DOOR.SYS")) << "written back under the BBS's own name";
  std::vector<std::string> expected = kDoorSys;
  expected[18] = "40";        // minutes left
  EXPECT_EQ(SplitCrLf(dir_.Read("door.sys")), expected);
}

// Drop files written by other BBS packages, with their quirks (31-, 52- and 55-line DOOR.SYS,
// 12-line DORINFO1.DEF, LF-only and mixed line ends, no final newline): each starts a visit.
TEST_F(DoorStartExitTest, RealDropFilesFromOtherBbsPackagesStartAVisit) {
  const fs::path samples = MARLO_BBS_SAMPLES;
  ASSERT_TRUE(fs::exists(samples)) << samples;
  struct Sample {
    const char* File;
    const char* As;
    bool Remote;  // names a real port, so the caller's line opens
  } cases[] = {
      {"edandd-DOOR.SYS", "DOOR.SYS", false},     {"mystic-DOOR.SYS", "DOOR.SYS", true},
      {"renegade-DOOR.SYS", "DOOR.SYS", false},   {"roo-DOOR.SYS", "DOOR.SYS", true},
      {"spaceace-DOOR.SYS", "DOOR.SYS", false},   {"unknownbbs1994-DOOR.SYS", "DOOR.SYS", false},
      {"planetzod-DORINFO1.DEF", "DORINFO1.DEF", true},
      {"renegade-DORINFO1.DEF", "DORINFO1.DEF", false},
      {"sonicbbs-DORINFO1.DEF", "DORINFO1.DEF", true},
  };
  for (const Sample& sample : cases) {
    SCOPED_TRACE(sample.File);
    std::ifstream in(samples / sample.File, std::ios::binary);
    dir_.Write(sample.As, std::string(std::istreambuf_iterator<char>(in), {}));
    WriteConfiguration(fs::absolute(dir_ / sample.As).string());

    DoorOptions options = Options({"marlo.cfg"});
    // A local login is local only while the sysop names no line (MARLO_LINE).
    if (!sample.Remote) options.Link = CallerLink::UnnamedTerminal;
    DoorProcess door(MARLO_BINARY, options);
    QuitTheVisit(door);
    const ExitStatus status = door.WaitForExit();
    ASSERT_TRUE(status.Exited) << door.Local().Dump();
    EXPECT_EQ(status.Code, 0) << door.Local().Dump();
    if (sample.Remote) {
      EXPECT_NE(door.CallerBytes().find("Want Instructions?"), std::string::npos);
    } else {
      EXPECT_EQ(door.CallerBytes(), "") << "a local login opens no line";
    }
    EXPECT_FALSE(fs::exists(dir_ / "HINGES.ERR"));
    fs::remove(dir_ / sample.As);
    fs::remove(dir_ / "MARLO.USR");  // each sample's caller plays the day's first game
  }
}

TEST_F(DoorStartExitTest, StartUpErrorsWithTheirOwnMessages) {
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    const char* DropFile;  // configuration line 1; nullptr: no configuration file
    int ConfigLines;
    const char* LocalText;  // on the sysop's screen
    const char* Log;        // the start of the HINGES.ERR line, or "" for none
  } cases[] = {
      {"no configuration named", {}, nullptr, 0, "No Configuration file has been specified!", ""},
      {"unknown drop file", {"marlo.cfg"}, "EXITINFO.BBS", 37,
       "DORINFOx.DEF, SFDOORS.DAT, GTUSER.BBS, or TRIBBS.SYS.", ""},
      {"drop file missing", {"marlo.cfg"}, "NOWHERE/DOOR.SYS", 37, "File not found",
       "Hinges: ERROR #  53  in Line 30 "},
      {"configuration missing", {"absent.cfg"}, nullptr, 0, "File not found",
       "Hinges: ERROR #  53 "},
      {"configuration too short", {"marlo.cfg"}, "DOOR.SYS", 3, "Input Past End",
       "Hinges: ERROR #  62 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::error_code ignored;
    fs::remove(dir_ / "HINGES.ERR", ignored);
    if (c.DropFile != nullptr) WriteConfiguration(c.DropFile, c.ConfigLines);

    DoorProcess door(MARLO_BINARY, Options(c.Args));
    const ExitStatus status = door.WaitForExit();
    ASSERT_TRUE(status.Exited) << door.Local().Dump();
    EXPECT_EQ(status.Code, 2);
    EXPECT_TRUE(door.Local().Contains(c.LocalText)) << door.Local().Dump();
    EXPECT_EQ(dir_.Read("HINGES.ERR").substr(0, std::string(c.Log).size()), c.Log);
    EXPECT_EQ(door.CallerBytes(), "") << "nothing reaches a caller before the line is open";
  }
}

TEST_F(DoorStartExitTest, LocalVisitReturnsToDosAndWritesNothing) {
  dir_.Write("door.sys", CrLfLines(kDoorSys));
  DoorProcess door(MARLO_BINARY, Options({"marlo.cfg", "local"}));
  QuitTheVisit(door);
  const ExitStatus status = door.WaitForExit();
  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 0);
  EXPECT_TRUE(door.Local().Contains("Returning you to DOS")) << door.Local().Dump();
  EXPECT_EQ(dir_.Read("door.sys"), CrLfLines(kDoorSys));
  EXPECT_FALSE(fs::exists(dir_ / "HINGES.ERR"));
}

}  // namespace
}  // namespace marlo::e2e
