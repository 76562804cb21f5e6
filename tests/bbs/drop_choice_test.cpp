#include "bbs/drop_choice.h"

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
