#include "bbs/drop_choice.h"

#include <string>

#include <gtest/gtest.h>

namespace marlo::bbs {
namespace {

TEST(DropChoice, PathEndingSelectsTheFormat) {
  struct Case {
    const char* Path;
    DropFileType Type;
  } const cases[] = {
      {"C:\\PCB\\PCBOARD.SYS", kPcboardSys},
      {"/bbs/node1/USERS.SYS", kUsersSys},
      {"/bbs/node1/DOOR.SYS", kDoorSys},
      {"/bbs/node1/door.sys", kDoorSys},  // classified upper-cased
      {"/bbs/CALLINFO.BBS", kCallinfoBbs},
      {"/bbs/DORINFO1.DEF", kDorinfoDef},
      {"/bbs/DORINFO.DEF", kDorinfoDef},
      {"/bbs/DORINFO1.DE", kDorinfoDef},  // "DORINFO" anywhere in the last 12 characters
      {"DORINFO", kDorinfoDef},
      {"/bbs/SFDOORS.DAT", kSfdoorsDat},
      {"/wc/USERINFO.DAT", kUserinfoDat},
      {"/gt/GTUSER.BBS", kGtuserBbs},
      {"/tri/TRIBBS.SYS", kTribbsSys},
      {"/sbbs/node1/DOOR32.SYS", kDoor32Sys},
      {"/mystic/temp1/door32.sys", kDoor32Sys},
      {"/bbs/CHAIN.TXT", kNoDropFile},
      {"/bbs/DOOR.SYS.BAK", kNoDropFile},
      {"/DORINFO/x/CALLINFO.BB", kNoDropFile},
      {"", kNoDropFile},
      {"SYS", kNoDropFile},
  };
  for (const Case& test : cases) EXPECT_EQ(ChooseDropFile(test.Path), test.Type) << test.Path;
}

// The table is what the sysop's check knows the formats by: each name is chosen as its format.
TEST(DropChoice, EveryFormatIsChosenByItsOwnName) {
  for (const DropFileFormat& format : DropFileFormats()) {
    std::string name(format.Name);
    for (char& c : name) {
      if (c == 'x') c = '1';  // DORINFOx.DEF is written DORINFO1.DEF
    }
    EXPECT_EQ(ChooseDropFile("/bbs/" + name), format.Type) << name;
    EXPECT_EQ(DropFileFormatName(format.Type), format.Name);
  }
  EXPECT_EQ(DropFileFormatName(kNoDropFile), "");
}

TEST(DropChoice, CompanionPaths) {
  EXPECT_EQ(DoorSysBesideUserinfo("/wc/node2/USERINFO.DAT"), "/wc/node2/DOOR.SYS");
  EXPECT_EQ(PcboardSysBesideUsersSys("C:\\PCB\\USERS.SYS"), "C:\\PCB\\PCBOARD.SYS");
  EXPECT_EQ(PcboardDatPath("C:\\PCB\\PCBOARD.SYS", kPcboardSys, ""), "C:\\PCB\\PCBOARD.DAT");
  EXPECT_EQ(PcboardDatPath("C:\\PCB\\PCBOARD.SYS  ", kPcboardSys, ""), "C:\\PCB\\PCBOARD.DAT");
  EXPECT_EQ(PcboardDatPath("C:\\PCB\\USERS.SYS", kUsersSys, ""), "C:\\PCB\\PCBOARD.DAT");
  EXPECT_EQ(PcboardDatPath("C:\\PCB\\PCBOARD.SYS", kPcboardSys, "/etc/pcb/PCBOARD.DAT"),
            "/etc/pcb/PCBOARD.DAT");
}

}  // namespace
}  // namespace marlo::bbs
