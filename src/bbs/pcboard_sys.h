// PCBOARD.SYS: PCBoard's 128-byte drop-file record. It is the drop file of DropFileType 1 and
// travels beside USERS.SYS for DropFileType 2.
#pragma once

#include <array>
#include <cstddef>

#include "bbs/caller_state.h"
#include "bbs/drop_choice.h"
#include "platform/record_codec.h"

namespace marlo::bbs {

inline constexpr std::size_t kPcboardSysSize = 128;
using PcboardSysRecord = platform::RecordBytes<kPcboardSysSize>;

// Flags are two characters, "-1" on and " 0" off; numbers are 16-bit little-endian. The Unused
// areas hold fields of PCBoard's that the door does not read.
namespace pcboard_sys_layout {
inline constexpr platform::RecordField Display{0, 2};
inline constexpr platform::RecordField Printer{2, 2};
inline constexpr platform::RecordField PageBell{4, 2};
inline constexpr platform::RecordField CallerAlarm{6, 2};
inline constexpr platform::RecordField SysopFlag{8, 1};
inline constexpr platform::RecordField ErrorCorrected{9, 2};
inline constexpr platform::RecordField Graphics{11, 1};  // "Y" colour
inline constexpr platform::RecordField NodeChat{12, 1};
inline constexpr platform::RecordField PortSpeed{13, 5};
inline constexpr platform::RecordField ConnectSpeed{18, 5};  // blank: no caller on the line
inline constexpr platform::RecordField UserRecord{23, 2};
inline constexpr platform::RecordField FirstName{25, 15};
inline constexpr platform::RecordField Password{40, 12};
inline constexpr platform::RecordField LogonMinute{52, 2};
inline constexpr platform::RecordField MinutesUsed{54, 2};
inline constexpr platform::RecordField LogonTime{56, 5};  // "HH:MM"
inline constexpr platform::RecordField TimeAllowed{61, 2};
inline constexpr platform::RecordField DownloadK{63, 2};
inline constexpr platform::RecordField Conference{65, 1};
inline constexpr platform::RecordField Unused66{66, 14};
inline constexpr platform::RecordField Language{80, 4};
inline constexpr platform::RecordField UserName{84, 25};
inline constexpr platform::RecordField MinutesLeft{109, 2};
inline constexpr platform::RecordField Node{111, 1};
inline constexpr platform::RecordField Unused112{112, 13};
inline constexpr platform::RecordField ComPortDigit{125, 1};
inline constexpr platform::RecordField Unused126{126, 2};
inline constexpr std::array kFields{
    Display,     Printer,     PageBell,     CallerAlarm, SysopFlag,    ErrorCorrected, Graphics,
    NodeChat,    PortSpeed,   ConnectSpeed, UserRecord,  FirstName,    Password,       LogonMinute,
    MinutesUsed, LogonTime,   TimeAllowed,  DownloadK,   Conference,   Unused66,       Language,
    UserName,    MinutesLeft, Node,         Unused112,   ComPortDigit, Unused126};
static_assert(platform::TilesRecord(kFields, kPcboardSysSize));
}  // namespace pcboard_sys_layout

// The reader's number in the error report.
inline constexpr int kPcboardSysLocation = 50;

// Whether PCBoard left a caller on the line. PCBoard runs the door with an empty connect speed
// when nobody is there; what the door does then is its start-up's decision.
enum class PcboardCall { kCaller, kNoCaller };

// Fills the caller state from the record. For kUsersSys the minutes used, language extension
// and caller's name are not taken (USERS.SYS supplies its own). An empty connect speed gives
// kNoCaller.
[[nodiscard]] PcboardCall ParsePcboardSys(const PcboardSysRecord& record, DropFileType type,
                                          CallerState& caller);

// The record to write back at the door's exit. Normally the record as read with the fields the
// door keeps (display, printer, page-bell and alarm flags, sysop flag, graphics, node chat,
// minutes used, download limit, language for DropFileType 1, minutes left) put in; when the door
// ends the call (HangUp 1) the log-off form instead: the four flags and the sysop flag, then
// blanks.
PcboardSysRecord FormatPcboardSys(const PcboardSysRecord& read, const CallerState& caller);

}  // namespace marlo::bbs
