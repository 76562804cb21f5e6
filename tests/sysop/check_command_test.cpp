// marlo-sysop check on configuration files and drop files in a folder, as the sysop runs it in
// the door's directory: every drop-file format the door reads is known to it, the drop file is
// shown under the name the door opens, and the table fits in 100 columns.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bbs/drop_choice.h"
#include "platform/files.h"
#include "sysop/exit_status.h"
#include "sysop/json_schema.h"
#include "sysop/sysop_fixture.h"

namespace marlo::sysop {
namespace {

// The example configuration with line 1 naming `dropFile` (and, for GTUSER.BBS, the port and
// node lines after line 4), CR LF ends.
std::string Configuration(const std::string& dropFile) {
  std::vector<std::string> lines =
      platform::ReadTextLines(std::string(MARLO_TEST_DATA) + "/../../examples/MARLO.CFG");
  lines[0] = dropFile;
  if (bbs::ChooseDropFile(dropFile) == bbs::kGtuserBbs) lines.insert(lines.begin() + 4, {"1", "2"});
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string LinesWiderThan(const std::string& text, std::size_t columns) {
  std::istringstream in(text);
  std::string wide;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > columns) wide += line + "\n";
  }
  return wide;
}

// The parameter is the format's name as the door's table has it ("DORINFOx.DEF").
class CheckEveryDropFileTest : public SysopDirTest,
                               public testing::WithParamInterface<std::string> {};

TEST_P(CheckEveryDropFileTest, TheDoorRunsWithIt) {
  std::string name = GetParam();
  for (char& c : name) {
    if (c == 'x') c = '1';  // DORINFO1.DEF
  }
  // The BBS wrote it in lower case into a node folder; line 1 names it in capitals.
  std::string written = name;
  for (char& c : written) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Write("node1/" + written, "x\r\n");
  Write("NODE1.CFG", Configuration("NODE1/" + name));

  const SysopRun run = Sysop({"check", "NODE1.CFG", "--json"});
  EXPECT_EQ(run.Status, kExitDone) << run.Out;
  EXPECT_NE(run.Out.find("\"value\":\"node1/" + written + " (" + GetParam() + ")\""),
            std::string::npos)
      << "the path the door opens, and the format\n"
      << run.Out;
}

std::vector<std::string> EveryFormat() {
  std::vector<std::string> names;
  for (const bbs::DropFileFormat& format : bbs::DropFileFormats()) {
    names.emplace_back(format.Name);
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(DoorsTable, CheckEveryDropFileTest, testing::ValuesIn(EveryFormat()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name;
                           for (const char c : param.param) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

using CheckCommandTest = SysopDirTest;

TEST_F(CheckCommandTest, ADoor32ConfigurationRuns) {
  Write("sbbs/node1/door32.sys",
        "2\r\n5\r\n38400\r\nSynchronet\r\n1\r\nJohn\r\nJohn\r\n10\r\n"
        "60\r\n1\r\n1\r\n");
  Write("NODE1.CFG", Configuration("%PCBDIR%/DOOR32.SYS"));
  setenv("PCBDIR", "sbbs/node1", 1);
  SysopRun run = Sysop({"check", "NODE1.CFG"});
  unsetenv("PCBDIR");
  EXPECT_EQ(run.Status, kExitDone) << run.Out;
  EXPECT_NE(
      run.Out.find("   1  drop file                        %PCBDIR%/DOOR32.SYS  "
                   "sbbs/node1/door32.sys\n"
                   "                                                            (DOOR32.SYS)\n"),
      std::string::npos)
      << run.Out;
  EXPECT_EQ(run.Out.find("error"), std::string::npos) << run.Out;

  run = Sysop({"check", "NODE1.CFG", "--json"});
  EXPECT_EQ(run.Status, kExitDataProblem) << "PCBDIR unset: the drop file is not there";
}

TEST_F(CheckCommandTest, LongPathsAndProblemsStayWithinAHundredColumns) {
  const std::string folder =
      "a-folder-with-a-long-name-that-a-bbs-made-for-its-node-number-one/"
      "and-another-one-under-it";
  Write("NODE1.CFG", Configuration(folder + "/DOOR32.SYS"));
  std::string config = Read("NODE1.CFG");
  config.replace(config.find("XXXX/YYYY"), 9, "2300/0100");  // a bad blackout line: an error
  Write("NODE1.CFG", config);
  const SysopRun run = Sysop({"check", "NODE1.CFG"});
  EXPECT_EQ(run.Status, kExitDataProblem);
  EXPECT_EQ(LinesWiderThan(run.Out, 100), "");
  EXPECT_NE(run.Out.find("      error: not there: the door stops unless the BBS writes it "),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("      error: not HHMM/HHMM"), std::string::npos) << run.Out;
}

// Synchronet's DOOR.SYS names COM1: although its caller is on the door's standard input and
// output; without MARLO_LINE the door would open /dev/ttyS0. The door still runs: a warning.
TEST_F(CheckCommandTest, AComPortDoorSysWithoutMarloLineIsAWarning) {
  std::ifstream sample(std::string(MARLO_BBS_SAMPLES) + "/synchronet322-linux-DOOR.SYS",
                       std::ios::binary);
  Write("node1/DOOR.SYS", std::string(std::istreambuf_iterator<char>(sample), {}));
  Write("NODE1.CFG", Configuration("NODE1/DOOR.SYS"));
  unsetenv("MARLO_LINE");
  SysopRun run = Sysop({"check", "NODE1.CFG"});
  EXPECT_EQ(run.Status, kExitDone) << run.Out;
  EXPECT_NE(run.Out.find("      warning: COM1: with MARLO_LINE unset the door opens /dev/ttyS0;"),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("needs MARLO_LINE=stdio"), std::string::npos) << run.Out;

  setenv("MARLO_LINE", "stdio", 1);  // as the recipe's /usr/bin/env MARLO_LINE=stdio sets it
  run = Sysop({"check", "NODE1.CFG"});
  unsetenv("MARLO_LINE");
  EXPECT_EQ(run.Status, kExitDone);
  EXPECT_EQ(run.Out.find("COM1:"), std::string::npos) << run.Out;
}

// What `check --json` says of one shared file.
const json::Value* FileEntry(const json::Value& listing, const std::string& path) {
  for (const auto& [key, value] : listing.Members) {
    if (key != "files") continue;
    for (const json::Value& file : value.Items) {
      for (const auto& [field, text] : file.Members) {
        if (field == "path" && text.Text == path) return &file;
      }
    }
  }
  return nullptr;
}

std::string Field(const json::Value& object, const std::string& name) {
  for (const auto& [field, value] : object.Members) {
    if (field == name)
      return value.Type == json::Value::Kind::Bool ? (value.Bool ? "true" : "false") : value.Text;
  }
  return "<none>";
}

// `check --json` run by an account that may not write MARLO.USR: the running account's own, or,
// for tests run as root (who may write any file), a child process under the account nobody.
SysopRun CheckAsAnAccountThatCannotWrite(const std::string& file) {
  if (geteuid() != 0) {
    chmod(file.c_str(), 0444);
    return SysopDirTest::Sysop({"check", "NODE1.CFG", "--json"});
  }
  chmod(".", 0777);
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    chmod(entry.path().c_str(), entry.path().filename() == file ? 0644 : 0666);
  }
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
    close(out[0]);
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(99);
    const SysopRun run = SysopDirTest::Sysop({"check", "NODE1.CFG", "--json"});
    const ssize_t written = write(out[1], run.Out.data(), run.Out.size());
    _exit(written == static_cast<ssize_t>(run.Out.size()) ? run.Status : 98);
  }
  close(out[1]);
  SysopRun run;
  char buffer[4096];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) run.Out.append(buffer, got);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(CheckCommandTest, ASharedFileTheRunningAccountCannotWriteIsAWarning) {
  Write("DOOR.SYS", "COM0:\r\n");
  Write("NODE1.CFG", Configuration("DOOR.SYS"));
  WritePlayers({Player("ANN", 10)});
  Write("MARLO.MSG", "");
  const SysopRun run = CheckAsAnAccountThatCannotWrite(records::kPlayerFileName);
  ASSERT_EQ(run.Status, kExitDone) << run.Out;
  const json::Value listing = json::Parse(run.Out);
  const json::Value* players = FileEntry(listing, records::kPlayerFileName);
  ASSERT_NE(players, nullptr) << run.Out;
  EXPECT_EQ(Field(*players, "read"), "true");
  EXPECT_EQ(Field(*players, "write"), "false");
  EXPECT_EQ(Field(*players, "level"), "warning");
  EXPECT_NE(Field(*players, "problem").find("this account cannot write it"), std::string::npos)
      << run.Out;
  const json::Value* notes = FileEntry(listing, "MARLO.MSG");
  ASSERT_NE(notes, nullptr) << run.Out;
  EXPECT_EQ(Field(*notes, "level"), "ok") << run.Out;
  const json::Value* folder = FileEntry(listing, std::filesystem::current_path().string());
  ASSERT_NE(folder, nullptr) << run.Out;
  EXPECT_EQ(Field(*folder, "level"), "ok") << run.Out;
  EXPECT_EQ(FileEntry(listing, "MARLO.ISC"), nullptr) << "a file not there is not listed";
}

}  // namespace
}  // namespace marlo::sysop
