#include "sysop/config_check.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bbs/caller_state.h"
#include "bbs/drop_choice.h"
#include "platform/files.h"

namespace marlo::sysop {
namespace {

std::vector<std::string> ExampleLines() {
  return platform::ReadTextLines(std::string(MARLO_TEST_DATA) + "/../../examples/MARLO.CFG");
}

// Every drop file exists except GONE.SYS, and reads as a local login; PCBDIR is set. The
// account may read and write the door's directory and every file, and only MARLO.USR and the
// bulletins are there.
ConfigCheckEnvironment Environment() {
  return {
      .FileExists = [](const std::string& path) { return path.find("GONE") == std::string::npos; },
      .OpenedName = [](const std::string& path) { return path; },
      .Variable = [](const char* name) -> const char* {
        return std::string(name) == "PCBDIR" ? "/bbs/node1/" : nullptr;
      },
      .ReadDropFile =
          [](bbs::CallerState& caller) {
            caller.ConnectBaud = "LOCAL";
            return true;
          },
      .Access =
          [](const std::string& path, bool) {
            const bool there = path == "/bbs/marlo" || path == "MARLO.USR" ||
                               path == "MARLOBUL.TXT" || path == "MARLOBUL.ANS";
            return FileAccess{there, there, there, 0660, "bbs:bbs"};
          },
      .Account = "bbs",
      .DoorDirectory = "/bbs/marlo"};
}

const ConfigLineCheck& Line(const ConfigCheck& check, int n) {
  for (const ConfigLineCheck& line : check.Lines) {
    if (line.Line == n) return line;
  }
  static const ConfigLineCheck none;
  ADD_FAILURE() << "no line " << n;
  return none;
}

TEST(ConfigCheckTest, TheExampleConfigurationRunsAndEachLineSaysWhatTheDoorReads) {
  const ConfigCheck check = CheckConfiguration(ExampleLines(), Environment());
  EXPECT_TRUE(check.Runs());
  ASSERT_EQ(check.Lines.size(), 37u);
  for (const ConfigLineCheck& line : check.Lines) {
    EXPECT_EQ(line.Level, CheckLevel::Ok) << line.Line << ": " << line.Problem;
    EXPECT_FALSE(line.Meaning.empty()) << line.Line;
  }
  EXPECT_EQ(Line(check, 1).Value, "DOOR.SYS (DOOR.SYS)");
  EXPECT_EQ(Line(check, 2).Value, "The Marlo Test BBS");
  EXPECT_EQ(Line(check, 13).Value, "240 seconds");
  EXPECT_EQ(Line(check, 17).Value, "level 10: 5 games, 30 minutes");
  EXPECT_EQ(Line(check, 19).Value, "unused");
  EXPECT_EQ(Line(check, 37).Value, "yes");
}

// Each broken line is named with what the door makes of it.
TEST(ConfigCheckTest, BrokenLinesAreNamedAsErrorsOrWarnings) {
  const struct {
    int Line;
    const char* Text;
    CheckLevel Level;
    const char* Value;
    const char* Problem;
  } cases[] = {
      {1, "GONE.SYS", CheckLevel::Error, "", "names no drop file"},
      {1, "C:\\BBS\\GONE\\DOOR.SYS", CheckLevel::Error, "", "not there"},
      {1, "%PCBDIR%door.sys", CheckLevel::Ok, "/bbs/node1/DOOR.SYS (DOOR.SYS)", ""},
      {2, "", CheckLevel::Warning, "", "empty"},
      {2, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB", CheckLevel::Warning, "", "first 35"},
      {6, "0", CheckLevel::Warning, "1", "1 game a day"},
      {6, "five", CheckLevel::Warning, "1", "1 game a day"},
      {6, "4 games", CheckLevel::Warning, "4 games", "leading number"},
      {7, "28", CheckLevel::Warning, "none", "no carry-over"},
      {8, "", CheckLevel::Error, "", "file name or NONE"},
      {11, "none", CheckLevel::Ok, "none", ""},
      {12, "3", CheckLevel::Warning, "2", "reads as 2"},
      {13, "5", CheckLevel::Warning, "299 seconds", "299 seconds"},
      {13, "1", CheckLevel::Warning, "299 seconds", "299 seconds"},
      {13, "3", CheckLevel::Ok, "180 seconds", ""},
      {15, "maybe", CheckLevel::Warning, "yes", "reads as on"},
      {15, "n", CheckLevel::Ok, "no", ""},
      {17, "10=5/30", CheckLevel::Warning, "no rule", "LLL=GG/TT"},
      {18, "020=00/45", CheckLevel::Warning, "no rule", "never applies"},
      {27, "2300/0100", CheckLevel::Error, "", "configuration error"},
      {28, "1200-1300", CheckLevel::Error, "", "configuration error"},
      {29, "1200/1300", CheckLevel::Ok, "closed 12:00 and 13:00", ""},
      {33, "yes", CheckLevel::Warning, "no", "neither Y nor N"},
      {35, "-2", CheckLevel::Warning, "-2", "no entry"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = ExampleLines();
    lines[static_cast<std::size_t>(c.Line - 1)] = c.Text;
    const ConfigCheck check = CheckConfiguration(lines, Environment());
    const ConfigLineCheck& line = Line(check, c.Line);
    SCOPED_TRACE(std::to_string(c.Line) + " \"" + c.Text + "\": " + line.Problem);
    EXPECT_EQ(line.Level, c.Level);
    if (*c.Value != '\0') {
      EXPECT_EQ(line.Value, c.Value);
    }
    EXPECT_NE(line.Problem.find(c.Problem), std::string::npos);
    EXPECT_EQ(check.Runs(), c.Level != CheckLevel::Error);
    for (const ConfigLineCheck& other : check.Lines) {
      if (other.Line != c.Line) {
        EXPECT_EQ(other.Level, CheckLevel::Ok) << other.Line;
      }
    }
  }
}

TEST(ConfigCheckTest, MissingLinesStopTheDoor) {
  std::vector<std::string> lines = ExampleLines();
  lines.resize(30);
  const ConfigCheck check = CheckConfiguration(lines, Environment());
  EXPECT_FALSE(check.Runs());
  ASSERT_EQ(check.Lines.size(), 37u);
  EXPECT_EQ(Line(check, 31).Level, CheckLevel::Error);
  EXPECT_NE(Line(check, 37).Problem.find("missing"), std::string::npos);
}

// A GTUSER.BBS drop file puts the port and node after line 4; the game's lines move down two.
TEST(ConfigCheckTest, AGtuserDropFileMovesTheGameLinesDownTwo) {
  std::vector<std::string> lines = ExampleLines();
  lines[0] = "GTUSER.BBS";
  lines.insert(lines.begin() + 4, {"2", "0"});
  const ConfigCheck check = CheckConfiguration(lines, Environment());
  EXPECT_TRUE(check.Runs());
  EXPECT_EQ(Line(check, 5).Meaning, "COM port (GTUSER.BBS)");
  EXPECT_EQ(Line(check, 6).Level, CheckLevel::Warning) << "node 0 reads as 1";
  EXPECT_EQ(Line(check, 8).Meaning, "games per day");
  EXPECT_EQ(Line(check, 39).Meaning, "message centre");

  lines.pop_back();
  EXPECT_FALSE(CheckConfiguration(lines, Environment()).Runs()) << "line 39 is needed now";
}

// A drop file with a COM port, as the door's reader gives it, and the line the door then opens:
// a serial device only when MARLO_LINE names no line, and a warning exactly then.
TEST(ConfigCheckTest, ADropFilesComPortThatOpensASerialDeviceIsAWarning) {
  const struct {
    const char* DropFile;
    std::int16_t ComPort;
    const char* Speed;
    const char* MarloLine;
    const char* Device;  // in the warning; nullptr: no warning
  } cases[] = {
      {"DOOR.SYS", 1, "38400", nullptr, "/dev/ttyS0"},  // Synchronet's DOOR.SYS
      {"DOOR.SYS", 1, "38400", "", "/dev/ttyS0"},
      {"DOOR.SYS", 1, "38400", "stdio", nullptr},
      {"DOOR.SYS", 1, "38400", "/dev/ttyUSB0", nullptr},  // the sysop's own device
      {"DORINFO1.DEF", 2, "2400", nullptr, "/dev/ttyS1"},
      {"DOOR.SYS", 0, "LOCAL", nullptr, nullptr},  // COM0: a local login
      {"DOOR32.SYS", 0, "38400", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.DropFile) + " " + std::to_string(c.ComPort) + " " +
                 (c.MarloLine != nullptr ? c.MarloLine : "unset"));
    std::vector<std::string> lines = ExampleLines();
    lines[0] = c.DropFile;
    ConfigCheckEnvironment environment = Environment();
    environment.Variable = [&c](const char* name) -> const char* {
      return std::string(name) == "MARLO_LINE" ? c.MarloLine : nullptr;
    };
    environment.ReadDropFile = [&c](bbs::CallerState& caller) {
      caller.DropFileType = bbs::ChooseDropFile(caller.DropFilePath);
      caller.ComPort = c.ComPort;
      caller.ConnectBaud = c.Speed;
      caller.Door32CommType = "2";
      caller.Door32Handle = "5";
      return true;
    };
    const ConfigCheck check = CheckConfiguration(lines, environment);
    EXPECT_TRUE(check.Runs()) << "a warning: the door runs";
    const ConfigLineCheck& line = Line(check, 1);
    if (c.Device == nullptr) {
      EXPECT_EQ(line.Level, CheckLevel::Ok) << line.Problem;
    } else {
      EXPECT_EQ(line.Level, CheckLevel::Warning);
      EXPECT_NE(line.Problem.find("MARLO_LINE unset the door opens " + std::string(c.Device)),
                std::string::npos)
          << line.Problem;
      EXPECT_NE(line.Problem.find("MARLO_LINE=stdio"), std::string::npos) << line.Problem;
    }
  }
}

// GT Power names the port in the configuration file: the door opens that port's device.
TEST(ConfigCheckTest, AGtuserPortIsTheConfigurationsLineFive) {
  std::vector<std::string> lines = ExampleLines();
  lines[0] = "GTUSER.BBS";
  lines.insert(lines.begin() + 4, {"3", "1"});
  ConfigCheckEnvironment environment = Environment();
  environment.ReadDropFile = [](bbs::CallerState& caller) {
    caller.DropFileType = bbs::kGtuserBbs;
    caller.ConnectBaud = "2400";
    return true;
  };
  const ConfigCheck check = CheckConfiguration(lines, environment);
  const ConfigLineCheck& line = Line(check, 1);
  EXPECT_EQ(line.Level, CheckLevel::Warning);
  EXPECT_NE(line.Problem.find("COM3: with MARLO_LINE unset the door opens /dev/ttyS2"),
            std::string::npos)
      << line.Problem;
}

// The door's directory and the shared files that are there, each as the account may use it; a
// file it cannot read or write is a warning (the door would run, but not under this account).
TEST(ConfigCheckTest, SharedFilesTheAccountCannotReadOrWriteAreWarnings) {
  const struct {
    bool Read;
    bool Write;
    const char* Problem;  // nullptr: none
  } cases[] = {
      {true, true, nullptr},
      {true, false, "this account cannot write it"},
      {false, true, "this account cannot read it"},
      {false, false, "this account cannot read or write it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Read) + std::to_string(c.Write));
    ConfigCheckEnvironment environment = Environment();
    environment.Access = [&c](const std::string& path, bool folder) {
      FileAccess access{
          .Exists = true, .Read = true, .Write = true, .Mode = 0600, .Owner = "bbs:bbs"};
      if (path == "MARLO.MSG") {
        access.Read = c.Read;
        access.Write = c.Write;
      }
      access.Exists = folder || path.starts_with("MARLO.") || path == "LRKHOF.ASC";
      return access;
    };
    const ConfigCheck check = CheckConfiguration(ExampleLines(), environment);
    EXPECT_TRUE(check.Runs());
    EXPECT_EQ(check.Account, "bbs");
    std::vector<std::string> paths;
    for (const SharedFileCheck& file : check.Files) {
      paths.push_back(file.Path);
      if (file.Path == "MARLO.MSG" && c.Problem != nullptr) {
        EXPECT_EQ(file.Level, CheckLevel::Warning);
        EXPECT_NE(file.Problem.find(c.Problem), std::string::npos) << file.Problem;
        EXPECT_NE(file.Problem.find("Permission denied"), std::string::npos) << file.Problem;
      } else {
        EXPECT_EQ(file.Level, CheckLevel::Ok) << file.Path << ": " << file.Problem;
      }
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/bbs/marlo", "MARLO.USR", "MARLO.MSG", "MARLO.ISC",
                                               "MARLO.LGS", "MARLO.T10", "LRKHOF.ASC"}))
        << "the directory first, then the files that are there";
  }
}

TEST(ConfigCheckTest, TheDoorsDirectoryAndTheConfiguredFiles) {
  ConfigCheckEnvironment environment = Environment();
  const ConfigCheck fine = CheckConfiguration(ExampleLines(), environment);
  ASSERT_EQ(fine.Files.size(), 4u) << "the directory, MARLO.USR and the two bulletins";
  EXPECT_EQ(fine.Files[2].Path, "MARLOBUL.TXT");
  EXPECT_EQ(fine.Files[3].Path, "MARLOBUL.ANS");

  environment.Access = [](const std::string& path, bool folder) {
    return FileAccess{folder || path == "MARLO.USR", true, !folder, 0755, "root:root"};
  };
  const ConfigCheck folder = CheckConfiguration(ExampleLines(), environment);
  ASSERT_EQ(folder.Files.size(), 2u);
  EXPECT_EQ(folder.Files[0].Level, CheckLevel::Warning);
  EXPECT_NE(folder.Files[0].Problem.find("cannot make files in it"), std::string::npos)
      << folder.Files[0].Problem;
  EXPECT_EQ(folder.Files[1].Level, CheckLevel::Ok);

  // Root reads and writes everything: the check says nothing of the BBS's account then.
  environment = Environment();
  environment.Account = "root";
  environment.AccountIsRoot = true;
  const ConfigCheck root = CheckConfiguration(ExampleLines(), environment);
  EXPECT_EQ(root.Files[0].Level, CheckLevel::Warning);
  EXPECT_NE(root.Files[0].Problem.find("checked as root"), std::string::npos);
}

}  // namespace
}  // namespace marlo::sysop
