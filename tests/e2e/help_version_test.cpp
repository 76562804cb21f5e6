// `--help` and `--version` of both programs, run as a sysop runs them: the real binaries, their
// output through a pipe. They print and exit 0 without touching the door's files; any other
// command line keeps the door's behaviour.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/program_run.h"
#include "support/temp_dir.h"

namespace marlo::e2e {
namespace {

struct InformationCase {
  const char* Name;  // the test's name
  const char* Program;
  std::vector<std::string> Args;
  const char* Begins;  // how the output begins
};

// On a failure gtest names the case rather than printing its bytes.
void PrintTo(const InformationCase& c, std::ostream* out) { *out << c.Name; }

class HelpVersionTest : public testing::TestWithParam<InformationCase> {};

TEST_P(HelpVersionTest, PrintsAndExitsZeroWithoutTheErrorLog) {
  const InformationCase& c = GetParam();
  const test::TempDir dir;
  const std::string folder = std::filesystem::absolute(dir.Path()).string();
  const ProgramResult run = RunProgram(c.Program, c.Args, folder);
  ASSERT_TRUE(run.Exited) << run.Output;
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(run.Output.rfind(c.Begins, 0), 0u) << run.Output;
  EXPECT_FALSE(std::filesystem::exists(dir / "HINGES.ERR"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "no file made";
}

const InformationCase kInformationCases[] = {
    {"DoorHelp", MARLO_BINARY, {"--help"}, "usage: marlo CONFIG [LOCAL] [/FD] [/n] [%IRQ%]\n"},
    {"DoorShortHelp", MARLO_BINARY, {"-h"}, "usage: marlo CONFIG"},
    {"DoorVersion", MARLO_BINARY, {"--version"}, "marlo (MARLO POKER) 4.4\n"},
    {"SysopHelp", MARLO_SYSOP_BINARY, {"--help"}, "usage: marlo-sysop COMMAND"},
    {"SysopVersion", MARLO_SYSOP_BINARY, {"--version"}, "marlo-sysop (MARLO POKER) 4.4\n"},
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, HelpVersionTest, testing::ValuesIn(kInformationCases),
                         [](const testing::TestParamInfo<InformationCase>& param) {
                           return std::string(param.param.Name);
                         });

TEST(DoorHelpTest, NamesTheSwitchesAndTheEnvironment) {
  const test::TempDir dir;
  const ProgramResult run =
      RunProgram(MARLO_BINARY, {"--help"}, std::filesystem::absolute(dir.Path()).string());
  for (const char* word : {"LOCAL", "/FD", "/n", "%IRQ%", "MARLO_LINE", "MARLO_CHARSET",
                           "MARLO_SYSOP_KEYS", "PCBDAT", "PCBDIR", "exit status:"}) {
    EXPECT_NE(run.Output.find(word), std::string::npos) << word;
  }
}

// Only the exact single words are the help and the version: anything else is a BBS's command
// line, whose first word names the configuration file.
TEST(DoorHelpTest, OtherCommandLinesAreVisitsAsBefore) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--HELP"}, {"--help", "/FD"}, {"--version", "/7"}}) {
    const test::TempDir dir;
    const ProgramResult run =
        RunProgram(MARLO_BINARY, args, std::filesystem::absolute(dir.Path()).string());
    ASSERT_TRUE(run.Exited) << run.Output;
    EXPECT_EQ(run.Status, 2) << args[0] << " " << args.size();
    EXPECT_EQ(run.Output.find("usage:"), std::string::npos);
    EXPECT_NE(dir.Read("HINGES.ERR").find("ERROR #  53"), std::string::npos)
        << "the configuration file " << args[0] << " is not there";
  }
}

}  // namespace
}  // namespace marlo::e2e
