#include "bbs/drop_choice.h"

#include <array>

#include "bbs/drop_text.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace {

enum class Match { kEndsWith, kTailContains };

struct ChoiceRule {
  std::string_view Name;
  std::size_t Tail;  // how many characters at the end of the path are looked at
  Match How;
  DropFileType Type;
};

// Tested in this order; the first match wins.
constexpr std::array<ChoiceRule, 10> kChoices = {{
    {"PCBOARD.SYS", 11, Match::kEndsWith, kPcboardSys},
    {"USERS.SYS", 9, Match::kEndsWith, kUsersSys},
    {"DOOR.SYS", 8, Match::kEndsWith, kDoorSys},
    {"CALLINFO.BBS", 12, Match::kEndsWith, kCallinfoBbs},
    {"DORINFO", 12, Match::kTailContains, kDorinfoDef},  // DORINFO1.DEF, DORINFO.DEF
    {"SFDOORS.DAT", 11, Match::kEndsWith, kSfdoorsDat},
    {"USERINFO.DAT", 12, Match::kEndsWith, kUserinfoDat},
    {"GTUSER.BBS", 10, Match::kEndsWith, kGtuserBbs},
    {"TRIBBS.SYS", 10, Match::kEndsWith, kTribbsSys},
    {"DOOR32.SYS", 10, Match::kEndsWith, kDoor32Sys},
}};

std::string WithoutTail(std::string_view path, std::size_t count) {
  return std::string(path.substr(0, path.size() >= count ? path.size() - count : 0));
}

}  // namespace

DropFileType ChooseDropFile(std::string_view dropFilePath) {
  const std::string path = platform::UpperCase(dropFilePath);
  for (const ChoiceRule& rule : kChoices) {
    std::string_view tail = Right(path, rule.Tail);
    const bool hit = rule.How == Match::kEndsWith ? tail == rule.Name
                                                  : tail.find(rule.Name) != std::string_view::npos;
    if (hit) return rule.Type;
  }
  return kNoDropFile;
}

std::string DoorSysBesideUserinfo(std::string_view userinfoPath) {
  return WithoutTail(userinfoPath, 12) + "DOOR.SYS";
}

std::string PcboardSysBesideUsersSys(std::string_view usersSysPath) {
  return WithoutTail(usersSysPath, 9) + "PCBOARD.SYS";
}

std::string PcboardDatPath(std::string_view dropFilePath, DropFileType type,
                           std::string_view pcbdatEnvironment) {
  if (!pcbdatEnvironment.empty()) return std::string(pcbdatEnvironment);
  if (type == kUsersSys) return WithoutTail(dropFilePath, 9) + "PCBOARD.DAT";
  return WithoutTail(platform::Trim(dropFilePath), 3) + "DAT";
}

}  // namespace marlo::bbs
