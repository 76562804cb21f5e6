// Start-up and exit seen from outside: the real program started as a BBS starts it, with a
// configuration file and a drop file, its caller on a pseudo-terminal named by MARLO_LINE.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "e2e/harness/door_process.h"
#include "e2e/harness/door_wait.h"
#include "e2e/harness/vterm_screen_rows.h"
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
const std::vector<std::string> kDoorSys = {"COM1:",       "38400",
                                           "8",           "2",
                                           "38400",       "Y",
                                           "N",           "N",
                                           "N",           "JOHN DOE",
                                           "SPRINGFIELD", "555-1234",
                                           "555-5678",    "SECRET",
                                           "50",          "12",
                                           "12-01-26",    "2700",
                                           "45",          "GR",
                                           "24",          "N",
                                           "1,2,3",       "1",
                                           "12/31/99",    "7",
                                           "Z",           "3",
                                           "4",           "0",
                                           "1024",        "01/01/70",
                                           "C:\\BBS\\",   "C:\\BBS\\GEN\\",
                                           "SYSOP NAME",  "JDOE",
                                           "00:00",       "Y",
                                           "N",           "N",
                                           "7",           "0",
                                           "12/01/26",    "14:00",
                                           "13:00",       "100",
                                           "0",           "10",
                                           "20",          "COMMENT",
                                           "3",           "5"};

class DoorStartExitTest : public ::testing::Test {
 protected:
  DoorOptions Options(std::vector<std::string> args) const {
    DoorOptions options;
    options.Args = std::move(args);
    options.WorkDir = fs::absolute(dir_.Path()).string();
    // A fixed deal that reaches the command prompt: a deal that decides the game at once would
    // skip the table these visits quit from.
    options.Env = {{"MARLO_TEST_CLOCK", "2026-12-13T14:05:00"}, {"MARLO_TEST_SEED", "7"}};
    return options;
  }
  // The same, where the sysop has said that the door's terminal (the harness's second
  // pseudo-terminal) is theirs, so their keys work.
  DoorOptions SysopOptions(std::vector<std::string> args) const {
    DoorOptions options = Options(std::move(args));
    options.Env.emplace_back("MARLO_SYSOP_KEYS", "1");
    return options;
  }

  // A configuration file whose first line names the drop file; the game's lines follow, with no
  // bulletins and no blackout periods.
  void WriteConfiguration(const std::string& dropFile, int lines = 37) const {
    std::vector<std::string> config = {dropFile, "  The Test BBS  ", "Jane", "Sysop"};
    while (static_cast<int>(config.size()) < lines) {
      const std::size_t line = config.size() + 1;
      config.push_back(line >= 8 && line <= 11    ? "NONE"
                       : line >= 27 && line <= 31 ? "XXXX/YYYY"
                                                  : "0");
    }
    config.resize(static_cast<std::size_t>(lines));
    dir_.Write("marlo.cfg", CrLfLines(config));
  }

  // The shortest way through a visit from the sysop's keyboard: no instructions, quit the game,
  // leave the standings. Each key once its question is up and the door has settled to wait for
  // it, since a question empties the keyboard first.
  static void QuitTheVisit(DoorProcess& door) {
    for (auto [question, key] : {std::pair{"Want Instructions?", "n"},
                                 {" YOUR TURN ", "q"},
                                 {"Press (ENTER) to Continue", "\r"}}) {
      ASSERT_TRUE(WaitForQuestion(door, door.Local(), question)) << question << "\n"
                                                                 << door.Local().Dump();
      door.TypeLocal(key);
    }
  }

  test::TempDir dir_;
};

TEST_F(DoorStartExitTest, DoorSysVisitReachesTheCallerAndWritesTheMinutesLeftBack) {
  // The BBS wrote the drop file in lower case; the configuration names it in capitals.
  WriteConfiguration(fs::absolute(dir_ / "DOOR.SYS").string());
  dir_.Write("door.sys", CrLfLines(kDoorSys));

  DoorProcess door(MARLO_BINARY, SysopOptions({"marlo.cfg"}));
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << door.Caller().Dump();
  ASSERT_TRUE(door.WaitForLocalText("JOHN DOE")) << "status line\n" << door.Local().Dump();
  door.TypeLocal("\x1B[B");  // the sysop takes five minutes away
  ASSERT_TRUE(door.WaitUntil([&] { return door.Local().Contains(" 40 "); })) << door.Local().Dump();
  QuitTheVisit(door);
  const ExitStatus status = door.WaitForExit();
  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 0);

  EXPECT_NE(door.CallerBytes().find("Thank you for using "), std::string::npos);
  EXPECT_NE(door.CallerBytes().find("Please wait while "), std::string::npos);
  EXPECT_NE(door.CallerBytes().find("The Test BBS"), std::string::npos);

  EXPECT_FALSE(fs::exists(dir_ / "DOOR.SYS")) << "written back under the BBS's own name";
  std::vector<std::string> expected = kDoorSys;
  expected[18] = "40";  // minutes left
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
      {"edandd-DOOR.SYS", "DOOR.SYS", false},
      {"mystic-DOOR.SYS", "DOOR.SYS", true},
      {"renegade-DOOR.SYS", "DOOR.SYS", false},
      {"roo-DOOR.SYS", "DOOR.SYS", true},
      {"spaceace-DOOR.SYS", "DOOR.SYS", false},
      {"unknownbbs1994-DOOR.SYS", "DOOR.SYS", false},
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
      {"unknown drop file",
       {"marlo.cfg"},
       "EXITINFO.BBS",
       37,
       "DORINFOx.DEF, SFDOORS.DAT, GTUSER.BBS, or TRIBBS.SYS.",
       ""},
      {"drop file missing",
       {"marlo.cfg"},
       "NOWHERE/DOOR.SYS",
       37,
       "File not found",
       "Hinges: ERROR #  53  in Line 30 "},
      {"configuration missing",
       {"absent.cfg"},
       nullptr,
       0,
       "File not found",
       "Hinges: ERROR #  53 "},
      {"configuration too short",
       {"marlo.cfg"},
       "DOOR.SYS",
       3,
       "Input Past End",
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
    const std::optional<std::string> log = dir_.ReadIfThere("HINGES.ERR");
    if (*c.Log == '\0') {
      EXPECT_EQ(log, std::nullopt) << "no log";
    } else {
      EXPECT_EQ(log.value_or("<no file>").substr(0, std::string(c.Log).size()), c.Log);
    }
    EXPECT_EQ(door.CallerBytes(), "") << "nothing reaches a caller before the line is open";
  }
}

// Linux software lives under /usr/local: a configuration file there (or under any folder named
// "local" or "fd") is a path like any other, not the LOCAL or /FD switch.
TEST_F(DoorStartExitTest, AConfigurationUnderFoldersNamedLocalAndFdStartsTheCallersVisit) {
  const fs::path folder = fs::absolute(dir_ / "usr/local/fd/marlo");
  fs::create_directories(folder);
  WriteConfiguration(fs::absolute(dir_ / "DOOR.SYS").string());
  fs::rename(dir_ / "marlo.cfg", folder / "Node1.cfg");
  dir_.Write("door.sys", CrLfLines(kDoorSys));

  DoorProcess door(MARLO_BINARY, Options({(folder / "Node1.cfg").string()}));
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << "the caller's visit\n"
                                                            << door.Local().Dump();
  QuitTheVisit(door);
  const ExitStatus status = door.WaitForExit();
  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 0);
  EXPECT_FALSE(door.Local().Contains("Returning you to DOS"));
  EXPECT_NE(door.CallerBytes().find("Thank you for using "), std::string::npos);
  EXPECT_EQ(SplitCrLf(dir_.Read("door.sys")), kDoorSys) << "written back";
  EXPECT_FALSE(fs::exists(dir_ / "HINGES.ERR")) << "no FOSSIL line was asked for";
}

// Every sysop key, as the terminal sends it: the time and level keys, the BBS's flags, the
// shell, the chat, PCBoard's sysop flags and the hang-up last.
constexpr const char* kEverySysopKey[] = {"\x1B[A", "\x1B[A", "\x1B[C",   "\x1B[D",   "\x1B[B",
                                          "\x1BOR", "\x1BOS", "\x1B[18~", "\x1B[15~", "\x1B[21~",
                                          "\x1Bx",  "\x1Bn",  "\x1B[19~"};

// A BBS that hands the caller's pseudo-terminal to the door as its standard input and output
// (with MARLO_LINE left unset, or set wrongly): whatever the drop file says, the caller typing
// the sysop's keys on it changes nothing of theirs or the BBS's and gets no chat and no shell.
TEST_F(DoorStartExitTest, ACallerOnTheDoorsTerminalHasNoSysopPowers) {
  dir_.Write("shell.sh", "#!/bin/sh\necho ran > shell-ran\n");
  chmod((dir_ / "shell.sh").c_str(), 0755);
  std::vector<std::string> doorSys = kDoorSys;
  doorSys[0] = "COM0:";  // as many BBSes write it for a telnet caller
  const std::vector<std::string> door32Sys = {"0",      "-1", "38400", "Test BBS", "1", "JOHN DOE",
                                              "JOHNNY", "50", "45",    "1",        "1"};
  struct Case {
    const char* Name;
    const char* DropFile;
    std::string Contents;
    const char* MarloLine;  // nullptr: unset
    bool StartUpError;
  } cases[] = {
      {"DOOR.SYS with port 0", "DOOR.SYS", CrLfLines(doorSys), nullptr, false},
      {"DOOR32.SYS type 0", "DOOR32.SYS", CrLfLines(door32Sys), nullptr, false},
      {"a malformed MARLO_LINE", "DOOR.SYS", CrLfLines(doorSys), "fd:-1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(dir_ / "MARLO.USR");  // one game a day
    fs::remove(dir_ / "HINGES.ERR");
    WriteConfiguration(fs::absolute(dir_ / c.DropFile).string());
    dir_.Write(c.DropFile, c.Contents);
    DoorOptions options = Options({"marlo.cfg"});
    options.Link = CallerLink::StdioTerminal;
    options.CallerUtf8 = true;  // the console as the door draws it
    options.Env.emplace_back("SHELL", fs::absolute(dir_ / "shell.sh").string());
    if (c.MarloLine != nullptr) options.Env.emplace_back("MARLO_LINE", c.MarloLine);
    DoorProcess door(MARLO_BINARY, options);
    if (c.StartUpError) {
      // Refused before any visit: no console for the caller to type the keys on.
      const ExitStatus status = door.WaitForExit();
      ASSERT_TRUE(status.Exited);
      EXPECT_EQ(status.Code, 2);
      EXPECT_FALSE(door.Caller().Contains("Want Instructions?"));
      EXPECT_NE(dir_.Read("HINGES.ERR").find("MARLO_LINE=fd:-1 names no line"), std::string::npos)
          << dir_.Read("HINGES.ERR");
    } else {
      ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << door.Caller().Dump();
      // The question empties the keyboard first; the door's output quiet for 300 ms stands for
      // its wait for a key.
      ReadUntilQuiet(door, 300ms);
      for (const char* key : kEverySysopKey) door.TypeCaller(key);
      ReadUntilQuiet(door, 1000ms);
      EXPECT_FALSE(door.Caller().Contains("CHAT")) << door.Caller().Dump();
      EXPECT_FALSE(door.Caller().Contains("Sysop has exited")) << door.Caller().Dump();
      EXPECT_TRUE(door.Running()) << "F8 sent nobody back to the BBS";
      door.HangUpCaller();
      const ExitStatus status = door.WaitForExit();
      ASSERT_TRUE(status.Exited);
      EXPECT_EQ(status.Code, 0);
    }
    EXPECT_FALSE(fs::exists(dir_ / "shell-ran")) << "the caller got a shell";
    EXPECT_EQ(dir_.Read(c.DropFile), c.Contents) << "written back unchanged";
  }
}

// The same keys on a terminal the sysop has said is theirs (MARLO_SYSOP_KEYS=1): five minutes
// more, a level up and down, the printer flag, a shell, a chat, and back to the BBS with F8.
TEST_F(DoorStartExitTest, TheSysopsKeysWorkWhereTheSysopSaidTheTerminalIsTheirs) {
  dir_.Write("shell.sh", "#!/bin/sh\necho ran > shell-ran\n");
  chmod((dir_ / "shell.sh").c_str(), 0755);
  std::vector<std::string> doorSys = kDoorSys;
  doorSys[0] = "COM0:";
  WriteConfiguration(fs::absolute(dir_ / "DOOR.SYS").string());
  dir_.Write("DOOR.SYS", CrLfLines(doorSys));
  DoorOptions options = SysopOptions({"marlo.cfg"});
  options.Link = CallerLink::StdioTerminal;  // the sysop at the door's own terminal
  options.CallerUtf8 = true;
  options.Env.emplace_back("SHELL", fs::absolute(dir_ / "shell.sh").string());
  DoorProcess door(MARLO_BINARY, options);
  // Each key once the text is up and the door has settled (its output quiet for 300 ms).
  const auto keyAfter = [&door](const char* text, const char* key) {
    ASSERT_TRUE(door.WaitForCallerText(text)) << door.Caller().Dump();
    ReadUntilQuiet(door, 300ms);
    door.TypeCaller(key);
  };
  keyAfter("Want Instructions?", "\x1B[A\x1B[C\x1B[C\x1B[D\x1BOR\x1B[15~");  // ... F3, F5
  keyAfter("I'm back. Thanks for waiting!", "\r");
  keyAfter("Want Instructions?", "\x1B[21~");  // F10
  keyAfter("Sysop CHAT active at", "\x1B");     // a lone Escape ends the chat
  keyAfter("Press (ENTER) to Continue", "\r");
  keyAfter("Want Instructions?", "\x1B[19~");  // F8
  const ExitStatus status = door.WaitForExit();
  ASSERT_TRUE(status.Exited) << door.Caller().Dump();
  EXPECT_EQ(status.Code, 0);
  EXPECT_TRUE(fs::exists(dir_ / "shell-ran"));
  std::vector<std::string> expected = doorSys;
  expected[6] = "Y";    // printer on
  expected[14] = "51";  // one level up
  expected[18] = "50";  // five minutes more
  EXPECT_EQ(SplitCrLf(dir_.Read("DOOR.SYS")), expected);
}

// Synchronet and Renegade write "unlimited" time as values near 32767; the sysop's Up key adds
// five minutes more. The caller keeps the most the field holds.
TEST_F(DoorStartExitTest, TheSysopsTimeGiftStopsAtTheLargestMinutesLeft) {
  std::vector<std::string> doorSys = kDoorSys;
  doorSys[17] = "1965900";  // seconds left
  doorSys[18] = "32765";    // minutes left
  WriteConfiguration(fs::absolute(dir_ / "DOOR.SYS").string());
  dir_.Write("door.sys", CrLfLines(doorSys));

  DoorProcess door(MARLO_BINARY, SysopOptions({"marlo.cfg"}));
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << door.Caller().Dump();
  ASSERT_TRUE(door.WaitForLocalText("JOHN DOE")) << door.Local().Dump();
  // The question empties the keyboard first.
  ASSERT_TRUE(WaitForQuestion(door, door.Local(), "Want Instructions?")) << door.Local().Dump();
  door.TypeLocal("\x1B[A");  // five minutes more
  ASSERT_TRUE(door.WaitUntil([&] {
    return test::TextAt(CellsOf(door.Local()), 25, 70, 5) == "32767";
  })) << door.Local().Dump();
  QuitTheVisit(door);
  const ExitStatus status = door.WaitForExit();
  ASSERT_TRUE(status.Exited);
  EXPECT_EQ(status.Code, 0);
  EXPECT_EQ(door.CallerBytes().find("time has expired"), std::string::npos);
  std::vector<std::string> expected = doorSys;
  expected[18] = "32767";
  EXPECT_EQ(SplitCrLf(dir_.Read("door.sys")), expected);
}

// The drop file written back where the BBS reads it: through the link a node's folder holds to
// the BBS's own file, and in a folder the door may not write in (the door cannot make a
// temporary file beside the drop file there).
TEST_F(DoorStartExitTest, TheDropFileIsWrittenBackThroughALinkAndInAClosedFolder) {
  struct Case {
    const char* Name;
    bool Linked;
  } cases[] = {{"linked", true}, {"closed folder", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(dir_ / "node");
    fs::remove_all(dir_ / "bbs");
    fs::remove(dir_ / "MARLO.USR");
    fs::create_directories(dir_ / "node");
    const fs::path real = c.Linked ? dir_ / "bbs/node1/door.sys" : dir_ / "node/DOOR.SYS";
    dir_.Write(fs::relative(real, dir_.Path()).string(), CrLfLines(kDoorSys));
    if (c.Linked) fs::create_symlink("../bbs/node1/door.sys", dir_ / "node/DOOR.SYS");
    WriteConfiguration(fs::absolute(dir_ / "node/DOOR.SYS").string());
    DoorOptions options = SysopOptions({"marlo.cfg"});
    if (!c.Linked) {
      chmod((dir_ / "node").c_str(), 0555);
      options.ObeyFilePermissions = true;
    }

    DoorProcess door(MARLO_BINARY, options);
    // The question empties the keyboard first.
    ASSERT_TRUE(WaitForQuestion(door, door.Local(), "Want Instructions?")) << door.Local().Dump();
    door.TypeLocal("\x1B[B");  // five minutes less
    ASSERT_TRUE(door.WaitUntil([&] { return door.Local().Contains(" 40 "); }))
        << door.Local().Dump();
    QuitTheVisit(door);
    const ExitStatus status = door.WaitForExit();
    chmod((dir_ / "node").c_str(), 0755);
    ASSERT_TRUE(status.Exited);
    EXPECT_EQ(status.Code, 0) << door.Local().Dump();
    EXPECT_FALSE(fs::exists(dir_ / "HINGES.ERR"));

    std::vector<std::string> expected = kDoorSys;
    expected[18] = "40";
    EXPECT_EQ(SplitCrLf(dir_.Read(fs::relative(real, dir_.Path()).string())), expected);
    EXPECT_EQ(fs::is_symlink(dir_ / "node/DOOR.SYS"), c.Linked);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "node"))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"DOOR.SYS"});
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
