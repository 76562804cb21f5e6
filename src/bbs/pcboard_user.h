// The PCBoard user file (named by PCBOARD.DAT line 29): 400-byte records, the caller's record is
// number UserRecord (the first is number 1).
#pragma once

#include <array>
#include <cstddef>

#include "bbs/caller_state.h"
#include "bbs/drop_choice.h"
#include "platform/record_codec.h"

namespace marlo::bbs {

inline constexpr std::size_t kPcbUserRecordSize = 400;
using PcbUserRecord = platform::RecordBytes<kPcbUserRecordSize>;

// Texts blank-filled, numbers 16-bit little-endian. The Unused areas hold fields of PCBoard's that
// the door does not read.
namespace pcb_user_layout {
inline constexpr platform::RecordField Unused0{0, 25};
inline constexpr platform::RecordField City{25, 24};
inline constexpr platform::RecordField Unused49{49, 12};
inline constexpr platform::RecordField DataPhone{61, 13};
inline constexpr platform::RecordField HomePhone{74, 13};
inline constexpr platform::RecordField LastCallDate{87, 6};  // "YYMMDD"
inline constexpr platform::RecordField Unused93{93, 5};
inline constexpr platform::RecordField ExpertMode{98, 1};
inline constexpr platform::RecordField Protocol{99, 1};
inline constexpr platform::RecordField Unused100{100, 1};
inline constexpr platform::RecordField LastFileScan{101, 6};
inline constexpr platform::RecordField SecurityLevel{107, 1};
inline constexpr platform::RecordField TimesOn{108, 2};
inline constexpr platform::RecordField PageLength{110, 1};
inline constexpr platform::RecordField Uploads{111, 2};
inline constexpr platform::RecordField Downloads{113, 2};
inline constexpr platform::RecordField Unused115{115, 8};
inline constexpr platform::RecordField Comment{123, 30};
inline constexpr platform::RecordField Unused153{153, 30};
inline constexpr platform::RecordField ElapsedToday{183, 2};
inline constexpr platform::RecordField ExpiryDate{185, 6};  // "YYMMDD"
inline constexpr platform::RecordField Unused191{191, 209};
inline constexpr std::array kFields{
    Unused0,   City,         Unused49,   DataPhone, HomePhone,    LastCallDate,
    Unused93,  ExpertMode,   Protocol,   Unused100, LastFileScan, SecurityLevel,
    TimesOn,   PageLength,   Uploads,    Downloads, Unused115,    Comment,
    Unused153, ElapsedToday, ExpiryDate, Unused191};
static_assert(platform::TilesRecord(kFields, kPcbUserRecordSize));
}  // namespace pcb_user_layout

// Fills the caller state from the caller's user record. A PCBOARD.SYS visit (kPcboardSys) takes
// the account fields; a USERS.SYS visit takes only the three dates, the rest coming from
// USERS.SYS itself.
void ParsePcbUserRecord(const PcbUserRecord& record, DropFileType type, CallerState& caller);

// The user record as read with the caller's account fields put back (city, phones, dates,
// expert mode, protocol, security level, calls, page length, uploads, downloads, comment).
// Every other byte keeps its value.
PcbUserRecord FormatPcbUserRecord(const PcbUserRecord& read, const CallerState& caller);

}  // namespace marlo::bbs
