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
      {{"marlo.cfg"}, "marlo.cfg", false, 0, 0},
      {{"marlo.cfg", "local"}, "marlo.cfg", true, 0, 0},
      {{"marlo.cfg", "Local", "/FD"}, "marlo.cfg", true, 1, 0},
      {{"marlo.cfg /fd local"}, "marlo.cfg", true, 1, 0},  // several words in one argument
      {{"LOCAL", "marlo.cfg"}, "LOCAL", true, 0, 0},
      {{"marlo.cfg", "/FD"}, "marlo.cfg", false, 1, 0},
      {{"marlo.cfg", "/5"}, "marlo.cfg", false, 0, 5},
      {{"marlo.cfg", "/7", "extra"}, "marlo.cfg", false, 0, 7},
      // The two characters after the first "/" of a switch.
      {{"marlo.cfg", "/FD", "/12"}, "marlo.cfg", false, 1, 0},
      {{"marlo.cfg", "/12", "/FD"}, "marlo.cfg", false, 1, 12},
      {{"marlo.cfg", "/105"}, "marlo.cfg", false, 0, 10},
      {{"marlo.cfg", "/99999"}, "marlo.cfg", false, 0, 99},
      {{"marlo.cfg", "/7x"}, "marlo.cfg", false, 0, 7},
      // %IRQ% only on a line that holds "/" or "*".
      {{"marlo.cfg", "%irq%", "*"}, "marlo.cfg", false, 0, 10},
      {{"marlo.cfg", "%IRQ%", "/5"}, "marlo.cfg", false, 0, 10},
      {{"marlo.cfg", "%IRQ%"}, "marlo.cfg", false, 0, 0},
      {{"/bbs/marlo.cfg", "%IRQ%"}, "/bbs/marlo.cfg", false, 0, 10},
      {{"marlo.cfg", "*"}, "marlo.cfg", false, 0, 0},
      {{"  marlo.cfg"}, "marlo.cfg", false, 0, 0},
      {{}, "", false, 0, 0},
      // Paths hold any letters: a switch counts only as a word of its own.
      {{"/usr/local/marlo/Node1.cfg"}, "/usr/local/marlo/Node1.cfg", false, 0, 0},
      {{"/bbs/localbbs/marlo.cfg", "/7"}, "/bbs/localbbs/marlo.cfg", false, 0, 7},
      {{"/fd/doors/marlo.cfg"}, "/fd/doors/marlo.cfg", false, 0, 0},
      {{"/12/marlo.cfg"}, "/12/marlo.cfg", false, 0, 0},
      {{"/bbs/%irq%/marlo.cfg", "nolocal"}, "/bbs/%irq%/marlo.cfg", false, 0, 0},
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
