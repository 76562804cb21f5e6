// marlo-sysop check on configuration files and drop files in a folder, as the sysop runs it in
// the door's directory: every drop-file format the door reads is known to it, the drop file is
// shown under the name the door opens, and the table fits in 100 columns.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bbs/drop_choice.h"
#include "platform/files.h"
#include "sysop/exit_status.h"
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

}  // namespace
}  // namespace marlo::sysop
