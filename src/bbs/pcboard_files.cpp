/*
 * Reads and writes PCBoard's files for a call. Reading parses PCBOARD.SYS first and stops on no
 * caller. It then takes PCBOARD.DAT for the user file's path, and then the caller's user record;
 * USERS.SYS visits also parse their own record. Writing updates the user record under a record
 * lock, rewrites PCBOARD.SYS from offset 0, appends a caller-log entry on hang-up and, for
 * USERS.SYS visits, rewrites USERS.SYS. DropFileType, set first by each reader, decides which
 * PCBOARD.SYS path is used.
 */
#include "bbs/pcboard_files.h"

#include "bbs/drop_choice.h"
#include "bbs/drop_files.h"
#include "bbs/pcboard_caller_log.h"
#include "bbs/pcboard_dat.h"
#include "bbs/pcboard_sys.h"
#include "bbs/pcboard_user.h"
#include "bbs/pcboard_users_sys.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace marlo::bbs {

namespace {

// DropFilePath for PCBOARD.SYS visits, the PCBOARD.SYS beside USERS.SYS otherwise.
std::string PcboardSysPath(const CallerState& caller) {
  // Depends on DropFileType, so it is only right after ReadPcboardSys or ReadUsersSys has set it.
  return caller.DropFileType == kUsersSys ? PcboardSysBesideUsersSys(caller.DropFilePath)
                                          : caller.DropFilePath;
}

PcboardSysRecord ReadPcboardSysRecord(std::string_view path) {
  const platform::File file(path, platform::FileAccess::Read);
  PcboardSysRecord record{};
  platform::ReadRecord(file, 1, record);
  return record;
}

PcbUserRecord ReadUserRecord(const CallerState& caller) {
  const platform::File file(caller.PcbUsersPath, platform::FileAccess::Read);
  PcbUserRecord record{};
  // UserRecord comes from PCBOARD.SYS and PcbUsersPath from PCBOARD.DAT, so both must be parsed
  // before this call.
  platform::ReadRecord(file, caller.UserRecord, record);
  return record;
}

void WriteBytesAt(std::string_view path, std::string_view bytes) {
  platform::File file(path, platform::FileAccess::ReadWrite);
  file.WriteAt(0, platform::BytesOf(bytes));
  file.Close();
}

}  // namespace

void ReadPcboardDat(CallerState& caller, std::string_view pcbdatEnvironment) {
  const std::string path = PcboardDatPath(
      caller.DropFilePath, static_cast<DropFileType>(caller.DropFileType), pcbdatEnvironment);
  // Only the first kPcboardDatLines lines are read. ParsePcboardDat raises error 62 when there are
  // fewer.
  ParsePcboardDat(ReadDropFileHead(path, kPcboardDatLines), caller);
}

PcboardCall ReadPcboardSys(CallerState& caller, std::string_view pcbdatEnvironment) {
  caller.DropFileType = kPcboardSys;
  // Only the PCBOARD.SYS path is checked here. ReadUsersSys reads the file beside USERS.SYS
  // without this check.
  CheckDropFile(caller.DropFilePath, kPcboardSysLocation);
  if (ParsePcboardSys(ReadPcboardSysRecord(caller.DropFilePath), kPcboardSys, caller) ==
      PcboardCall::kNoCaller) {
    return PcboardCall::kNoCaller;
  }
  // Must come before ReadUserRecord, since it sets PcbUsersPath.
  ReadPcboardDat(caller, pcbdatEnvironment);
  ParsePcbUserRecord(ReadUserRecord(caller), kPcboardSys, caller);
  return PcboardCall::kCaller;
}

bool PcboardSysBesideUsersSysIsComplete(std::string_view usersSysPath) {
  // Complete means at least kPcboardSysSize bytes.
  return platform::FileSize(PcboardSysBesideUsersSys(usersSysPath)) >=
         static_cast<std::int64_t>(kPcboardSysSize);
}

PcboardCall ReadUsersSys(CallerState& caller, std::string_view pcbdatEnvironment) {
  caller.DropFileType = kUsersSys;
  if (ParsePcboardSys(ReadPcboardSysRecord(PcboardSysPath(caller)), kUsersSys, caller) ==
      PcboardCall::kNoCaller) {
    return PcboardCall::kNoCaller;
  }
  ReadPcboardDat(caller, pcbdatEnvironment);
  ParsePcbUserRecord(ReadUserRecord(caller), kUsersSys, caller);
  // Only the first kUsersSysLongSize bytes of USERS.SYS are read.
  ParseUsersSys(UsersSysRecordOf(ReadFileHead(caller.DropFilePath, kUsersSysLongSize)), caller);
  return PcboardCall::kCaller;
}

void WritePcboardFiles(const CallerState& caller, const platform::ClockTime& now) {
  {
    // Read, change and write the caller's record as one step against other nodes.
    platform::File users(caller.PcbUsersPath, platform::FileAccess::ReadWrite);
    // Only the caller's record is locked, so other nodes can still update other records.
    platform::FileLock lock = platform::FileLock::Acquire(
        users, platform::RecordRange(caller.UserRecord, kPcbUserRecordSize),
        platform::LockKind::Exclusive);
    PcbUserRecord record{};
    // The record is read again under the lock, and FormatPcbUserRecord builds the new one from
    // this fresh copy.
    platform::ReadRecord(users, caller.UserRecord, record);
    platform::WriteRecord(users, caller.UserRecord, FormatPcbUserRecord(record, caller));
    lock.Release();  // before the file closes: the lock lives on its descriptor
    users.Close();
  }

  const std::string sysPath = PcboardSysPath(caller);
  const PcboardSysRecord read =
      caller.HangUp == 1 ? PcboardSysRecord{} : ReadPcboardSysRecord(sysPath);
  WriteBytesAt(sysPath, platform::RecordText(FormatPcboardSys(read, caller)));
  // The log entry is written on a hang-up for every PCBOARD.SYS visit, but for a USERS.SYS visit
  // only when the call was not local.
  if (caller.HangUp == 1 && (caller.DropFileType == kPcboardSys || caller.LocalMode == 0)) {
    AppendCallerLogEntry(caller, now);
  }

  if (caller.DropFileType == kUsersSys) {
    const UsersSysRecord record =
        UsersSysRecordOf(ReadFileHead(caller.DropFilePath, kUsersSysLongSize));
    // USERS.SYS is read again and rewritten from offset 0 with the caller state and the time.
    WriteBytesAt(caller.DropFilePath, FormatUsersSys(record, caller, now));
  }
}

void AppendCallerLogEntry(const CallerState& caller, const platform::ClockTime& now) {
  const std::string entry = FormatCallerLogEntry(caller, now);
  platform::File log(CallerLogPath(caller.CallerLogBase, caller.NodeNumber),
                     platform::FileAccess::ReadWriteCreate);
  // A whole-file lock keeps the size read and the write that follows as one step against other
  // nodes appending.
  platform::FileLock lock =
      platform::FileLock::Acquire(log, platform::kWholeFile, platform::LockKind::Exclusive);
  // Writes at the last whole record, so a torn record left at the end is overwritten.
  log.WriteAt(CallerLogAppendOffset(log.Size()), platform::BytesOf(entry));
  lock.Release();  // before the file closes: the lock lives on its descriptor
  log.Close();
}

}  // namespace marlo::bbs
