// The text drop files on disk: each reader takes the file named by DropFilePath through the
// matching parser (drop_formats.h), each writer replaces it in one step (a temporary file renamed
// over it, so a crash never leaves half a drop file for the BBS to read). Choosing the format
// (drop_choice.h) and the start-up steps around the readers belong to door start-up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bbs/caller_state.h"
#include "bbs/drop_choice.h"
#include "bbs/drop_formats.h"
#include "bbs/pcboard_sys.h"
#include "platform/clock.h"
#include "platform/error.h"

namespace marlo::bbs {

// What the door shows, before its error report, when the drop file is missing.
inline constexpr const char* kMissingDropFileMessage = "Error reading System File!!";

// Error 53 (File not found) for the drop file itself, its path and the system's reason as its
// detail: a failure like any other for the error trap, told apart by its type where start-up must
// show kMissingDropFileMessage first (a missing PCBOARD.DAT or user file is a plain error 53).
class MissingDropFileError : public platform::DoorError {
 public:
  MissingDropFileError(int location, std::string detail,
                       platform::SourcePlace where = platform::SourcePlace::current())
      : DoorError(platform::kFileNotFound, location, std::move(detail), where.file_name()) {}
};

// Raises MissingDropFileError at `location` when no file of that name exists (in any case).
void CheckDropFile(std::string_view path, int location);

// The first `maxBytes` bytes of a file (all of a shorter one); raises when it cannot be read.
std::string ReadFileHead(std::string_view path, std::size_t maxBytes);
// The start of a text file, enough for `maxLines` lines of the longest length a line is kept at;
// the door never reads further.
std::string ReadDropFileHead(std::string_view path, int maxLines);

// Each sets DropFileType, checks the file (error 53 at the format's location when it is missing)
// and fills the caller state from it. `now` is the clock time of the start.
void ReadDoorSys(CallerState& caller, const platform::ClockTime& now);
void ReadCallinfoBbs(CallerState& caller);
void ReadDorinfoDef(CallerState& caller, const platform::ClockTime& now);
void ReadSfdoorsDat(CallerState& caller, const platform::ClockTime& now);
// Only USERINFO.DAT itself: start-up reads the DOOR.SYS beside it first.
void ReadUserinfoDat(CallerState& caller);
void ReadGtuserBbs(CallerState& caller, const platform::ClockTime& now);
void ReadTribbsSys(CallerState& caller, const platform::ClockTime& now);
void ReadDoor32Sys(CallerState& caller, const platform::ClockTime& now);

// Reads the drop file at DropFilePath with the reader of `type`'s format, as start-up does once
// it has chosen the format (drop_choice.h): a USERINFO.DAT after the DOOR.SYS beside it, a
// GTUSER.BBS with ComPort and NodeNumber already taken from the configuration file. For the
// PCBoard types, whether a caller is on the line (start-up's checks of USERS.SYS's PCBOARD.SYS
// come before); every other format has one. kNoDropFile reads nothing.
[[nodiscard]] PcboardCall ReadDropFileOfType(CallerState& caller, DropFileType type,
                                             const platform::ClockTime& now,
                                             std::string_view pcbdatEnvironment);

// Whether the door writes a drop file of this type back: not for a local visit (0), GTUSER.BBS
// (9), DOOR32.SYS (11) or the type no reader produces (5).
bool HasDropFileWriter(std::int16_t dropFileType);

// Writes the caller state back into DropFilePath in the format it was read from (the PCBoard
// types through pcboard_files.h, with the user file and, when the call ends, the caller log).
// A type without a writer writes nothing.
void WriteDropFile(const CallerState& caller, const platform::ClockTime& now);

}  // namespace marlo::bbs
