// Which drop-file format a path names, and the paths of the files that travel with it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace marlo::bbs {

// The caller state's DropFileType values. No reader produces 5.
enum DropFileType : std::int16_t {
  kNoDropFile = 0,  // local visit, or a path that names no known format
  kPcboardSys = 1,
  kUsersSys = 2,
  kDoorSys = 3,
  kCallinfoBbs = 4,
  kDorinfoDef = 6,
  kSfdoorsDat = 7,
  kUserinfoDat = 8,  // read after DOOR.SYS from the same folder
  kGtuserBbs = 9,
  kTribbsSys = 10,
  kDoor32Sys = 11,  // read only: BBSes read nothing back from it
};

// One drop-file format the door reads, and how a path is matched to it.
struct DropFileFormat {
  DropFileType Type = kNoDropFile;
  std::string_view Name;     // as the sysop knows it: "DOOR32.SYS", "DORINFOx.DEF"
  std::string_view Matched;  // what the end of the upper-cased path is, or holds
  std::size_t Tail = 0;      // how many characters at the end of the path are looked at
  bool TailHolds = false;    // Matched anywhere in the tail, rather than the tail itself
};

// Every format the door reads, in the order a path is tested; the first match wins.
std::span<const DropFileFormat> DropFileFormats();

// The format selected by the end of the (upper-cased) drop-file path; kNoDropFile when none
// matches.
DropFileType ChooseDropFile(std::string_view dropFilePath);
// The format's name ("DOOR32.SYS"); empty for kNoDropFile.
std::string_view DropFileFormatName(DropFileType type);

// DOOR.SYS in the folder of a USERINFO.DAT path (its last 12 characters replaced).
std::string DoorSysBesideUserinfo(std::string_view userinfoPath);
// PCBOARD.SYS in the folder of a USERS.SYS path (its last 9 characters replaced).
std::string PcboardSysBesideUsersSys(std::string_view usersSysPath);
// PCBOARD.DAT: the PCBDAT environment value when it is not empty; otherwise, for a PCBOARD.SYS
// drop file, its path with the last three characters replaced by "DAT", and for USERS.SYS the
// PCBOARD.DAT beside it.
std::string PcboardDatPath(std::string_view dropFilePath, DropFileType type,
                           std::string_view pcbdatEnvironment);

}  // namespace marlo::bbs
