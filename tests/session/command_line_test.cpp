#include "session/command_line.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "session/configuration_file.h"

namespace marlo::session {
namespace {

struct FakeEnvironment {
  std::map<std::string, std::string> Values;
  const char* operator()(const char* name) const {
    auto it = Values.find(name);
    return it == Values.end() ? nullptr : it->second.c_str();
  }
};

TEST(CommandLineTest, SwitchesAndTail) {
  struct Case {
    std::vector<std::string> Args;
    std::string Tail;
    bool Local;
    int Fossil;
    int Irq;
  } cases[] = {
      {{"marlo.cfg"}, "MARLO.CFG", false, 0, 0},
      {{"marlo.cfg", "local"}, "MARLO.CFG", true, 0, 0},
      {{"marlo.cfg", "Local", "/FD"}, "MARLO.CFG", true, 1, 0},
      {{"/bbs/localbbs/marlo.cfg"}, "/BBS/LOCALBBS/MARLO.CFG", true, 0, 0},  // anywhere
      {{"marlo.cfg", "/FD"}, "MARLO.CFG", false, 1, 0},
      {{"marlo.cfg", "/5"}, "MARLO.CFG", false, 0, 5},
      {{"marlo.cfg", "/7", "extra"}, "MARLO.CFG", false, 0, 7},
      {{"marlo.cfg", "%irq%", "*"}, "MARLO.CFG", false, 0, 10},
      {{"marlo.cfg", "%IRQ%"}, "MARLO.CFG", false, 0, 0},  // no slash or star: IRQ not read
      {{"  marlo.cfg"}, "MARLO.CFG", false, 0, 0},
      {{}, "", false, 0, 0},
  };
  FakeEnvironment env{{{"IRQ", "10"}}};
  for (const Case& c : cases) {
    CommandLine line = ParseCommandLine(c.Args, env);
    std::string label = line.Text;
    EXPECT_EQ(line.CommandTail, c.Tail) << label;
    EXPECT_EQ(line.IsLocal, c.Local) << label;
    EXPECT_EQ(line.UseFossil, c.Fossil) << label;
    EXPECT_EQ(line.ComIrq, c.Irq) << label;
  }
}

TEST(CommandLineTest, DropFileMacrosExpandOnceEachInOrder) {
  FakeEnvironment env{{{"PCBDRIVE", "C:"}, {"PCBDIR", "\\pcb\\"}, {"PCBNODE", "3"}}};
  EXPECT_EQ(ExpandDropFileMacros("%PCBDRIVE%%PCBDIR%DOOR.SYS", env), "C:\\pcb\\DOOR.SYS");
  EXPECT_EQ(ExpandDropFileMacros("/BBS/NODE%PCBNODE%/DOOR%PCBNODE%.SYS", env),
            "/BBS/NODE3/DOOR%PCBNODE%.SYS");
  EXPECT_EQ(ExpandDropFileMacros("/BBS/%WCNODEID%/DOOR.SYS", env), "/BBS//DOOR.SYS");
}

}  // namespace
}  // namespace marlo::session
