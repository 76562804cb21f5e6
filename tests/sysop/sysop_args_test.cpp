#include "sysop/sysop_args.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"

namespace marlo::sysop {
namespace {

using Args = std::vector<std::string>;

TEST(SysopArgsTest, CommandsWithTheirOperandsAndOptions) {
  SysopArgs a = ParseSysopArgs({"check", "NODE1.CFG", "--json"});
  EXPECT_EQ(a.Command, SysopCommand::kCheck);
  EXPECT_EQ(a.Operands, Args{"NODE1.CFG"});
  EXPECT_TRUE(a.Json);

  a = ParseSysopArgs({"player", "john doe", "--score=250"});
  EXPECT_EQ(a.Command, SysopCommand::kPlayer);
  EXPECT_EQ(a.Operands, Args{"john doe"});
  EXPECT_EQ(a.Score, 250.0);

  a = ParseSysopArgs({"player", "--delete", "ann", "--config", "A.CFG"});
  EXPECT_TRUE(a.Delete);
  EXPECT_EQ(a.Config, "A.CFG");

  a = ParseSysopArgs({"exchange", "import", "a.mpk", "b.mpk", "--config", "A.CFG"});
  EXPECT_EQ(a.Command, SysopCommand::kImport);
  EXPECT_EQ(a.Operands, (Args{"a.mpk", "b.mpk"}));

  a = ParseSysopArgs({"note", "--delete", "--", "-3"});
  EXPECT_EQ(a.Operands, Args{"-3"}) << "after --, a word starting with - is an operand";
}

TEST(SysopArgsTest, HelpNeedsNoOperands) {
  for (const Args& args : {Args{"--help"}, Args{"check", "--help"}, Args{"exchange", "--help"},
                           Args{"exchange", "import", "-h"}, Args{"player", "--help"}}) {
    const SysopArgs a = ParseSysopArgs(args);
    EXPECT_TRUE(a.Help) << args[0];
    EXPECT_FALSE(CommandHelp(a.Command).empty());
  }
  EXPECT_NE(CommandHelp(SysopCommand::kImport).find("exchange import"), std::string::npos);
}

TEST(SysopArgsTest, BadCommandLinesAreRefusedWithTheReason) {
  const struct {
    Args Line;
    const char* Reason;
  } cases[] = {
      {{}, "no command"},
      {{"frobnicate"}, "unknown command"},
      {{"players", "--verbose"}, "unknown option"},
      {{"check"}, "wrong number of operands"},
      {{"check", "A.CFG", "B.CFG"}, "wrong number of operands"},
      {{"player", "ANN"}, "one of --score N or --delete"},
      {{"player", "ANN", "--score", "5", "--delete"}, "one of --score N or --delete"},
      {{"player", "ANN", "--score", "-5"}, "whole number"},
      {{"player", "ANN", "--score", "1.5"}, "whole number"},
      {{"player", "ANN", "--score", "12abc"}, "whole number"},
      {{"player", "ANN", "--score"}, "needs a value"},
      {{"note", "3"}, "needs --delete"},
      {{"notes", "--delete"}, "does not take --delete"},
      {{"player", "ANN", "--delete", "--json"}, "does not take --json"},
      {{"maintenance"}, "needs --config"},
      {{"exchange"}, "export or import"},
      {{"exchange", "send", "X"}, "export or import"},
      {{"exchange", "export", "--config", "A.CFG"}, "wrong number of operands"},
      {{"exchange", "import", "a.mpk"}, "needs --config"},
      {{"interbbs", "--config", "A.CFG"}, "does not take --config"},
  };
  for (const auto& c : cases) {
    try {
      ParseSysopArgs(c.Line);
      ADD_FAILURE() << "accepted: " << ::testing::PrintToString(c.Line);
    } catch (const platform::DoorError& error) {
      EXPECT_EQ(error.Number(), platform::kIllegalFunctionCall);
      EXPECT_NE(error.Detail().find(c.Reason), std::string::npos)
          << ::testing::PrintToString(c.Line) << ": " << error.Detail();
    }
  }
}

}  // namespace
}  // namespace marlo::sysop
