#include "bbs/drop_files.h"

#include <cerrno>
#include <cstring>

#include "bbs/drop_text.h"
#include "bbs/pcboard_files.h"
#include "platform/error.h"
#include "platform/files.h"

namespace marlo::bbs {

namespace {

template <typename Parse>
void ReadTextDropFile(const TextDropFormat& format, CallerState& caller, Parse parse) {
  caller.DropFileType = format.Type;
  CheckDropFile(caller.DropFilePath, format.Location);
  parse(ReadDropFileHead(caller.DropFilePath, format.MaxLines));
}

}  // namespace

void CheckDropFile(std::string_view path, int location) {
  if (!platform::FileExists(path)) {
    throw MissingDropFileError(location,
                               platform::ResolveFileName(path) + ": " + std::strerror(ENOENT));
  }
}

std::string ReadFileHead(std::string_view path, std::size_t maxBytes) {
  const platform::File file(path, platform::FileAccess::Read);
  std::string head(maxBytes, '\0');
  head.resize(file.ReadSomeAt(
      0, std::span<platform::Byte>(reinterpret_cast<platform::Byte*>(head.data()), head.size())));
  return head;
}

std::string ReadDropFileHead(std::string_view path, int maxLines) {
  return ReadFileHead(path, static_cast<std::size_t>(maxLines) * (kMaxDropLineLength + 2));
}

void ReadDoorSys(CallerState& caller, const platform::ClockTime& now) {
  ReadTextDropFile(kDoorSysFormat, caller,
                   [&](std::string_view content) { ParseDoorSys(content, now, caller); });
}

void ReadCallinfoBbs(CallerState& caller) {
  ReadTextDropFile(kCallinfoBbsFormat, caller,
                   [&](std::string_view content) { ParseCallinfoBbs(content, caller); });
}

void ReadDorinfoDef(CallerState& caller, const platform::ClockTime& now) {
  ReadTextDropFile(kDorinfoDefFormat, caller,
                   [&](std::string_view content) { ParseDorinfoDef(content, now, caller); });
}

void ReadSfdoorsDat(CallerState& caller, const platform::ClockTime& now) {
  ReadTextDropFile(kSfdoorsDatFormat, caller,
                   [&](std::string_view content) { ParseSfdoorsDat(content, now, caller); });
}

void ReadUserinfoDat(CallerState& caller) {
  ReadTextDropFile(kUserinfoDatFormat, caller,
                   [&](std::string_view content) { ParseUserinfoDat(content, caller); });
}

void ReadGtuserBbs(CallerState& caller, const platform::ClockTime& now) {
  ReadTextDropFile(kGtuserBbsFormat, caller,
                   [&](std::string_view content) { ParseGtuserBbs(content, now, caller); });
}

void ReadTribbsSys(CallerState& caller, const platform::ClockTime& now) {
  ReadTextDropFile(kTribbsSysFormat, caller,
                   [&](std::string_view content) { ParseTribbsSys(content, now, caller); });
}

void ReadDoor32Sys(CallerState& caller, const platform::ClockTime& now) {
  ReadTextDropFile(kDoor32SysFormat, caller,
                   [&](std::string_view content) { ParseDoor32Sys(content, now, caller); });
}

PcboardCall ReadDropFileOfType(CallerState& caller, DropFileType type,
                               const platform::ClockTime& now, std::string_view pcbdatEnvironment) {
  switch (type) {
    case kPcboardSys:
      return ReadPcboardSys(caller, pcbdatEnvironment);
    case kUsersSys:
      return ReadUsersSys(caller, pcbdatEnvironment);
    case kDoorSys:
      ReadDoorSys(caller, now);
      break;
    case kCallinfoBbs:
      ReadCallinfoBbs(caller);
      break;
    case kDorinfoDef:
      ReadDorinfoDef(caller, now);
      break;
    case kSfdoorsDat:
      ReadSfdoorsDat(caller, now);
      break;
    case kUserinfoDat: {
      // Wildcat! 3 writes DOOR.SYS beside USERINFO.DAT; both are read, USERINFO.DAT last.
      caller.SavedDropPath = caller.DropFilePath;
      caller.DropFilePath = DoorSysBesideUserinfo(caller.SavedDropPath);
      ReadDoorSys(caller, now);
      caller.DropFilePath = caller.SavedDropPath;
      ReadUserinfoDat(caller);
      break;
    }
    case kGtuserBbs:
      ReadGtuserBbs(caller, now);
      break;
    case kTribbsSys:
      ReadTribbsSys(caller, now);
      break;
    case kDoor32Sys:
      ReadDoor32Sys(caller, now);
      break;
    case kNoDropFile:
      break;
  }
  return PcboardCall::kCaller;
}

bool HasDropFileWriter(std::int16_t dropFileType) {
  switch (dropFileType) {
    case kPcboardSys:
    case kUsersSys:
    case kDoorSys:
    case kCallinfoBbs:
    case kDorinfoDef:
    case kSfdoorsDat:
    case kUserinfoDat:
    case kTribbsSys:
      return true;
    default:
      return false;
  }
}

void WriteDropFile(const CallerState& caller, const platform::ClockTime& now) {
  const std::string& path = caller.DropFilePath;
  switch (caller.DropFileType) {
    case kPcboardSys:
    case kUsersSys:
      WritePcboardFiles(caller, now);
      break;
    case kDoorSys:
      platform::ReplaceFile(path, FormatDoorSys(caller));
      break;
    case kCallinfoBbs:
      platform::ReplaceFile(path, FormatCallinfoBbs(caller));
      break;
    case kDorinfoDef:
      platform::ReplaceFile(path, FormatDorinfoDef(caller));
      break;
    case kSfdoorsDat:
      platform::ReplaceFile(path, FormatSfdoorsDat(caller));
      break;
    case kUserinfoDat:
      platform::ReplaceFile(path, FormatUserinfoDat(caller));
      break;
    case kTribbsSys:
      platform::ReplaceFile(path, FormatTribbsSys(caller));
      break;
    default:
      break;
  }
}

}  // namespace marlo::bbs
