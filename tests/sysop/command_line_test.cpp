// marlo-sysop's command line against its table of commands: what is read from it, what is
// refused and why, the help every command and group has, the "did you mean", and the exit
// status of each kind of failure.
#include "sysop/command_line.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sysop/command_help.h"
#include "sysop/exit_status.h"
#include "sysop/spelling.h"
#include "sysop/sysop_fixture.h"

namespace marlo::sysop {
namespace {

using Args = std::vector<std::string>;

std::string Joined(const Args& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

// Every line of the text, with its number, that is wider than `columns`.
std::string LinesWiderThan(const std::string& text, std::size_t columns) {
  std::istringstream in(text);
  std::string wide;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.size() > columns) wide += std::to_string(n) + ": " + line + "\n";
  }
  return wide;
}

TEST(CommandLineTest, ACommandWithItsOperandsAndOptions) {
  CommandLine line = ParseCommandLine({"check", "NODE1.CFG", "--json"});
  ASSERT_EQ(line.What, CommandLine::Action::Run);
  EXPECT_EQ(line.Command->Name, "check");
  EXPECT_EQ(line.Args.Operands, Args{"NODE1.CFG"});
  EXPECT_TRUE(line.Args.Has("--json"));

  line = ParseCommandLine({"player", "--delete", "john doe", "--config=A.CFG"});
  EXPECT_EQ(line.Args.Operands, Args{"john doe"}) << "options and operands in any order";
  EXPECT_TRUE(line.Args.Has("--delete"));
  EXPECT_EQ(line.Args.Value("--config"), "A.CFG");
  EXPECT_EQ(line.Args.Value("--score"), std::nullopt);

  line = ParseCommandLine({"exchange", "import", "a.mpk", "b.mpk", "--config", "A.CFG"});
  EXPECT_EQ(CommandWords(*line.Command), "exchange import");
  EXPECT_EQ(line.Args.Operands, (Args{"a.mpk", "b.mpk"}));

  line = ParseCommandLine({"note", "--delete", "--", "-3"});
  EXPECT_EQ(line.Args.Operands, Args{"-3"}) << "after --, a word starting with - is an operand";
}

TEST(CommandLineTest, HelpAndVersionNeedNothingElse) {
  const struct {
    Args Line;
    CommandLine::Action What;
    const char* Command;  // "" for the overview or a group
    const char* Group;
  } cases[] = {
      {{"--help"}, CommandLine::Action::ShowHelp, "", ""},
      {{"-h"}, CommandLine::Action::ShowHelp, "", ""},
      {{"--version"}, CommandLine::Action::ShowVersion, "", ""},
      {{"check", "--help"}, CommandLine::Action::ShowHelp, "check", ""},
      {{"player", "ANN", "--score", "x", "-h"}, CommandLine::Action::ShowHelp, "player", ""},
      {{"exchange", "--help"}, CommandLine::Action::ShowHelp, "", "exchange"},
      {{"exchange", "import", "-h"}, CommandLine::Action::ShowHelp, "import", "exchange"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.Line));
    const CommandLine line = ParseCommandLine(c.Line);
    EXPECT_EQ(line.What, c.What);
    EXPECT_EQ(line.Command != nullptr ? line.Command->Name : "", c.Command);
    EXPECT_EQ(line.Group != nullptr ? line.Group->Name : "", c.Group);
  }
}

TEST(CommandLineTest, BadCommandLinesAreRefusedWithTheReason) {
  const struct {
    Args Line;
    const char* Reason;
  } cases[] = {
      {{}, "no command given"},
      {{"frobnicate"}, "'frobnicate' is not a command."},
      {{"--json", "players"}, "a command comes first"},
      {{"--help", "players"}, "--help comes alone"},
      {{"players", "--verbose"}, "players has no option --verbose"},
      {{"players", "--json", "--json"}, "--json is given twice"},
      {{"players", "--json=yes"}, "--json takes no value"},
      {{"check"}, "check is missing an operand (usage: marlo-sysop check CONFIG"},
      {{"check", "A.CFG", "B.CFG"}, "check takes at most 1, not 'B.CFG'"},
      {{"players", "extra"}, "players takes no operands, not 'extra'"},
      {{"player", "ANN", "--score"}, "--score needs a value: --score N"},
      {{"player", "ANN", "--json"}, "player has no option --json"},
      {{"note", "3"}, "note needs --delete"},
      {{"notes", "--delete"}, "notes has no option --delete"},
      {{"maintenance"}, "maintenance needs --config FILE"},
      {{"exchange"}, "exchange needs a command: export or import"},
      {{"exchange", "send", "X"}, "'send' is not a command of exchange."},
      {{"exchange", "export", "--config", "A.CFG"}, "exchange export is missing an operand"},
      {{"exchange", "import", "a.mpk"}, "exchange import needs --config FILE"},
      {{"interbbs", "--config", "A.CFG"}, "interbbs has no option --config"},
  };
  for (const auto& c : cases) {
    try {
      ParseCommandLine(c.Line);
      ADD_FAILURE() << "taken: " << Joined(c.Line);
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Reason), std::string::npos)
          << Joined(c.Line) << ": " << error.what();
    }
  }
}

TEST(CommandLineTest, WholeNumbersAreStrict) {
  EXPECT_EQ(WholeNumberArgument("--score", "999999", 0, 999999), 999999);
  EXPECT_EQ(WholeNumberArgument("--score", "0", 0, 999999), 0);
  for (const char* text : {"", "-1", "1000000", "99999999999", "1.5", "12abc", " 5", "+5", "1e3"}) {
    EXPECT_THROW(WholeNumberArgument("--score", text, 0, 999999), UsageError) << text;
  }
}

TEST(SpellingTest, EditsBetweenWordsIgnoringCase) {
  const struct {
    const char* A;
    const char* B;
    std::size_t Edits;
  } cases[] = {
      {"players", "players", 0}, {"PLAYERS", "players", 0}, {"playrs", "players", 1},
      {"plaeyrs", "players", 1},  // two neighbours swapped
      {"chekc", "check", 1},     {"notes", "note", 1},      {"", "key", 3},
      {"web", "key", 2},         {"export", "import", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditDistance(c.A, c.B), c.Edits) << c.A << " / " << c.B;
    EXPECT_EQ(EditDistance(c.B, c.A), c.Edits) << c.B << " / " << c.A;
  }
}

using SysopCommandLineTest = SysopDirTest;

TEST_F(SysopCommandLineTest, AMisspeltCommandOrOptionGetsTheNearestOnes) {
  const struct {
    Args Line;
    const char* Said;
  } cases[] = {
      {{"playrs"},
       "'playrs' is not a command. Did you mean 'players'?\n"
       "Try 'marlo-sysop --help'.\n"},
      {{"Check", "A.CFG"}, "'Check' is not a command. Did you mean 'check'?\n"},
      {{"nots"}, "'nots' is not a command. Did you mean 'notes' or 'note'?\n"},
      {{"maintenace", "--config", "A.CFG"}, "Did you mean 'maintenance'?\n"},
      {{"exchnage", "export"}, "Did you mean 'exchange'?\n"},
      {{"exchange", "exprot", "D"},
       "'exprot' is not a command of exchange. Did you mean "
       "'export'?\nTry 'marlo-sysop exchange --help'.\n"},
      {{"players", "--jsno"},
       "players has no option --jsno. Did you mean '--json'?\n"
       "Try 'marlo-sysop players --help'.\n"},
      {{"xyz"}, "'xyz' is not a command.\nTry 'marlo-sysop --help'.\n"},
      {{"x"}, "'x' is not a command.\n"},
  };
  for (const auto& c : cases) {
    const SysopRun run = Sysop(c.Line);
    EXPECT_EQ(run.Status, kExitBadCommandLine) << Joined(c.Line);
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << Joined(c.Line) << ":\n" << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

// Every command's --help, from its row: the usage of each form, the description, every option.
// The parameter is the command's words ("exchange export").
class CommandHelpTest : public SysopDirTest, public testing::WithParamInterface<std::string> {};

TEST_P(CommandHelpTest, ShowsItsUsageAndEveryOptionWithinEightyColumns) {
  const std::string& words = GetParam();
  const CommandSpec* found = nullptr;
  for (const CommandSpec& command : Commands()) {
    if (CommandWords(command) == words) found = &command;
  }
  ASSERT_NE(found, nullptr);
  const CommandSpec& command = *found;
  Args line;
  if (!command.Group.empty()) line.push_back(std::string(command.Group));
  line.push_back(std::string(command.Name));
  line.push_back("--help");
  const SysopRun run = Sysop(line);
  EXPECT_EQ(run.Status, kExitDone);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, CommandHelp(command));
  EXPECT_EQ(run.Out.rfind("usage: marlo-sysop " + words, 0), 0u) << run.Out;
  EXPECT_NE(run.Out.find(command.Description), std::string::npos);
  for (const OptionSpec& option : command.Options) {
    if (option.Name.empty()) continue;
    EXPECT_NE(run.Out.find("  " + std::string(option.Name)), std::string::npos) << option.Name;
    EXPECT_FALSE(option.Help.empty()) << option.Name;
  }
  EXPECT_NE(run.Out.find("  --help"), std::string::npos);
  EXPECT_EQ(LinesWiderThan(run.Out, 80), "");
  EXPECT_FALSE(command.Summary.empty());
  EXPECT_NE(command.Run, nullptr);
}

std::vector<std::string> EveryCommand() {
  std::vector<std::string> commands;
  for (const CommandSpec& command : Commands()) commands.push_back(CommandWords(command));
  return commands;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandHelpTest, testing::ValuesIn(EveryCommand()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

TEST_F(SysopCommandLineTest, TheOverviewAndEachGroupsHelpListTheirCommands) {
  const SysopRun overview = Sysop({"--help"});
  EXPECT_EQ(overview.Status, kExitDone);
  EXPECT_EQ(overview.Out.rfind("usage: marlo-sysop COMMAND", 0), 0u);
  for (const CommandSpec& command : Commands()) {
    EXPECT_NE(overview.Out.find("  " + CommandWords(command) + " "), std::string::npos)
        << CommandWords(command);
    EXPECT_NE(overview.Out.find(command.Summary), std::string::npos) << CommandWords(command);
  }
  EXPECT_NE(overview.Out.find("exit status: 0 done, 1 a problem found in the data, 2 a bad "
                              "command line,\n3 a file that could not be read or written."),
            std::string::npos);
  EXPECT_EQ(LinesWiderThan(overview.Out, 80), "");
  EXPECT_EQ(Sysop({"-h"}).Out, overview.Out);

  for (const GroupSpec& group : Groups()) {
    const SysopRun help = Sysop({std::string(group.Name), "--help"});
    EXPECT_EQ(help.Status, kExitDone);
    EXPECT_EQ(help.Out, GroupHelp(group));
    EXPECT_EQ(LinesWiderThan(help.Out, 80), "");
    for (const CommandSpec& command : Commands()) {
      if (command.Group != group.Name) continue;
      EXPECT_NE(help.Out.find("  " + std::string(command.Name) + "  "), std::string::npos)
          << CommandWords(command);
    }
  }
  EXPECT_NE(Sysop({"exchange", "--help"}).Out.find("  import  take league packets in\n"),
            std::string::npos);
}

TEST_F(SysopCommandLineTest, VersionIsTheDoorsVersion) {
  const SysopRun run = Sysop({"--version"});
  EXPECT_EQ(run.Status, kExitDone);
  EXPECT_EQ(run.Out, "marlo-sysop (MARLO POKER) 4.4\n");
  EXPECT_EQ(Sysop({"players", "--version"}).Status, kExitBadCommandLine);
}

// One kind of failure each, with the exit status the rule gives it.
TEST_F(SysopCommandLineTest, EachKindOfFailureHasItsExitStatus) {
  const struct {
    Args Line;
    int Status;
    const char* Said;
  } cases[] = {
      {{"players", "--json"}, kExitDone, ""},
      {{"player", "NOBODY", "--score", "5"}, kExitDataProblem, "no player NOBODY in MARLO.USR\n"},
      {{"player", "NOBODY", "--delete"}, kExitDataProblem, "no player NOBODY in MARLO.USR\n"},
      {{"note", "7", "--delete"}, kExitDataProblem, "no note in slot 7 of MARLO.MSG\n"},
      {{"check", "SHORT.CFG"}, kExitDataProblem, ""},
      {{"maintenance", "--config", "SHORT.CFG"}, kExitDataProblem, "the configuration file has 2 "},
      {{"note", "x", "--delete"}, kExitBadCommandLine, "SLOT takes a whole number from 1"},
      {{"player", "ANN", "--score", "99999999999"}, kExitBadCommandLine, "from 0 to 999999"},
      {{"player", "ANN"}, kExitBadCommandLine, "one of --score N or --delete"},
      {{"player", "ANN", "--score", "5", "--config", "A.CFG"},
       kExitBadCommandLine,
       "--config only with --delete"},
      {{"check", "NOPE.CFG"},
       kExitFileFailure,
       "File not found (error 53): NOPE.CFG: No such file or directory\n"},
      {{"maintenance", "--config", "NOPE.CFG"},
       kExitFileFailure,
       "(error 53): NOPE.CFG: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    Write("SHORT.CFG", "DOOR.SYS\r\nBBS\r\n");
    const SysopRun run = Sysop(c.Line);
    EXPECT_EQ(run.Status, c.Status) << Joined(c.Line) << ": " << run.Err;
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << Joined(c.Line) << ": " << run.Err;
    if (c.Status == kExitBadCommandLine) {
      EXPECT_NE(run.Err.find("Try 'marlo-sysop"), std::string::npos) << Joined(c.Line);
    }
  }
}

}  // namespace
}  // namespace marlo::sysop
