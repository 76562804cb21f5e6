// The line-oriented drop files: one reader and one writer per format, pure functions between
// the file's bytes and the caller state. Reading the file and choosing the format are separate
// steps (drop_choice.h); these only convert.
//
// Every reader sets DropFileType, keeps each line it does not use in a pass-through field and
// raises error 6 (Overflow) at the format's location number when a number does not fit its field.
// Every writer is the reader's inverse: the pass-through lines come back as they were read (after
// trimming), and the lines the door changes carry the current minutes left (and minutes used,
// flags and the hang-up mark where the format has them).
#pragma once

#include <string>
#include <string_view>

#include "bbs/caller_state.h"
#include "bbs/drop_choice.h"
#include "platform/clock.h"

namespace marlo::bbs {

struct TextDropFormat {
  DropFileType Type;
  int MaxLines;  // lines read; a longer file's rest is ignored
  int Location;  // the reader's number in the error report
};

inline constexpr TextDropFormat kDoorSysFormat{kDoorSys, 52, 30};
inline constexpr TextDropFormat kCallinfoBbsFormat{kCallinfoBbs, 36, 20};
inline constexpr TextDropFormat kDorinfoDefFormat{kDorinfoDef, 13, 40};
inline constexpr TextDropFormat kSfdoorsDatFormat{kSfdoorsDat, 33, 120};
inline constexpr TextDropFormat kUserinfoDatFormat{kUserinfoDat, 19, 75};
inline constexpr TextDropFormat kGtuserBbsFormat{kGtuserBbs, 1, 45};
inline constexpr TextDropFormat kTribbsSysFormat{kTribbsSys, 18, 73};
inline constexpr TextDropFormat kDoor32SysFormat{kDoor32Sys, 11, 32};

// `now` is the clock time of the start, for the formats that carry no logon time of their own.

// DOOR.SYS, 31 or 52 lines (GAP, PCBoard, Renegade, Mystic and most others).
void ParseDoorSys(std::string_view content, const platform::ClockTime& now, CallerState& caller);
std::string FormatDoorSys(const CallerState& caller);

// CALLINFO.BBS, 36 lines (Wildcat! before 3.0).
void ParseCallinfoBbs(std::string_view content, CallerState& caller);
std::string FormatCallinfoBbs(const CallerState& caller);

// DORINFOx.DEF, 13 lines (RBBS, QuickBBS and many others); the node number comes from the digit
// in the file name (caller.DropFilePath).
void ParseDorinfoDef(std::string_view content, const platform::ClockTime& now, CallerState& caller);
std::string FormatDorinfoDef(const CallerState& caller);

// SFDOORS.DAT, 32 or 33 lines (Spitfire).
void ParseSfdoorsDat(std::string_view content, const platform::ClockTime& now, CallerState& caller);
std::string FormatSfdoorsDat(const CallerState& caller);

// USERINFO.DAT, 19 lines (Wildcat! 3), read after the DOOR.SYS of the same folder and
// overwriting part of it. Line 16 is written "Y" when the door ends the call (HangUp).
void ParseUserinfoDat(std::string_view content, CallerState& caller);
std::string FormatUserinfoDat(const CallerState& caller);

// GTUSER.BBS, one line (GT Power). Read only; ComPort and NodeNumber come from the
// configuration file.
void ParseGtuserBbs(std::string_view content, const platform::ClockTime& now, CallerState& caller);

// TRIBBS.SYS, 18 lines, taken untrimmed except where noted.
void ParseTribbsSys(std::string_view content, const platform::ClockTime& now, CallerState& caller);
std::string FormatTribbsSys(const CallerState& caller);

// DOOR32.SYS, 11 lines (Synchronet, Mystic, ENiGMA, WWIV, Talisman and other BBSes of today).
// Read only. Numbers are kept to their field's range rather than refused: WWIV writes the
// minutes line in seconds. The comm type and handle are kept as written for the choice of the
// caller's line (caller_line_choice.h).
void ParseDoor32Sys(std::string_view content, const platform::ClockTime& now, CallerState& caller);

}  // namespace marlo::bbs
