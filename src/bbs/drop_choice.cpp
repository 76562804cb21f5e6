#include "bbs/drop_choice.h"

#include "bbs/drop_text.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace {

// Tested in this order; the first match wins.
constexpr DropFileFormat kFormats[] = {
    {.Type = kPcboardSys, .Name = "PCBOARD.SYS", .Matched = "PCBOARD.SYS", .Tail = 11},
    {.Type = kUsersSys, .Name = "USERS.SYS", .Matched = "USERS.SYS", .Tail = 9},
    {.Type = kDoorSys, .Name = "DOOR.SYS", .Matched = "DOOR.SYS", .Tail = 8},
    {.Type = kCallinfoBbs, .Name = "CALLINFO.BBS", .Matched = "CALLINFO.BBS", .Tail = 12},
    // DORINFO1.DEF, DORINFO.DEF: "DORINFO" anywhere in the last 12 characters.
    {.Type = kDorinfoDef,
     .Name = "DORINFOx.DEF",
     .Matched = "DORINFO",
     .Tail = 12,
     .TailHolds = true},
    {.Type = kSfdoorsDat, .Name = "SFDOORS.DAT", .Matched = "SFDOORS.DAT", .Tail = 11},
    {.Type = kUserinfoDat, .Name = "USERINFO.DAT", .Matched = "USERINFO.DAT", .Tail = 12},
    {.Type = kGtuserBbs, .Name = "GTUSER.BBS", .Matched = "GTUSER.BBS", .Tail = 10},
    {.Type = kTribbsSys, .Name = "TRIBBS.SYS", .Matched = "TRIBBS.SYS", .Tail = 10},
    {.Type = kDoor32Sys, .Name = "DOOR32.SYS", .Matched = "DOOR32.SYS", .Tail = 10},
};

std::string WithoutTail(std::string_view path, std::size_t count) {
  return std::string(path.substr(0, path.size() >= count ? path.size() - count : 0));
}

}  // namespace

std::span<const DropFileFormat> DropFileFormats() { return kFormats; }

DropFileType ChooseDropFile(std::string_view dropFilePath) {
  const std::string path = platform::UpperCase(dropFilePath);
  for (const DropFileFormat& format : kFormats) {
    std::string_view tail = Right(path, format.Tail);
    const bool hit = format.TailHolds ? tail.find(format.Matched) != std::string_view::npos
                                      : tail == format.Matched;
    if (hit) return format.Type;
  }
  return kNoDropFile;
}

std::string_view DropFileFormatName(DropFileType type) {
  for (const DropFileFormat& format : kFormats) {
    if (format.Type == type) return format.Name;
  }
  return {};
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
