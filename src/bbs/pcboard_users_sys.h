// USERS.SYS: the drop file of PCBoard 14.5 and later (DropFileType 2). Its first record is 258
// bytes long, or 285 from version 1500 on, which adds the caller's alias; the first 258 bytes are
// laid out alike.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "bbs/caller_state.h"
#include "platform/clock.h"
#include "platform/record_codec.h"

namespace marlo::bbs {

inline constexpr std::size_t kUsersSysShortSize = 258;
inline constexpr std::size_t kUsersSysLongSize = 285;
inline constexpr std::int16_t kUsersSysLongVersion = 1500;
// Holds either layout; a short record leaves the last 27 bytes unused.
using UsersSysRecord = platform::RecordBytes<kUsersSysLongSize>;

// Numbers little-endian. The Unused areas hold fields of PCBoard's that the door does not read.
namespace users_sys_layout {
inline constexpr platform::RecordField Version{0, 2};
inline constexpr platform::RecordField Unused2{2, 37};
inline constexpr platform::RecordField HeaderByte{39, 1};
inline constexpr platform::RecordField Name{40, 26};
inline constexpr platform::RecordField City{66, 25};
inline constexpr platform::RecordField Password{91, 13};
inline constexpr platform::RecordField DataPhone{104, 14};
inline constexpr platform::RecordField HomePhone{118, 14};
inline constexpr platform::RecordField LastCallDay{132, 2};
inline constexpr platform::RecordField LastCallTime{134, 6};
inline constexpr platform::RecordField ExpertMode{140, 1};
inline constexpr platform::RecordField Protocol{141, 1};
inline constexpr platform::RecordField Unused142{142, 3};
inline constexpr platform::RecordField SecurityLevel{145, 2};
inline constexpr platform::RecordField TimesOn{147, 2};
inline constexpr platform::RecordField PageLength{149, 1};
inline constexpr platform::RecordField Uploads{150, 2};
inline constexpr platform::RecordField Downloads{152, 2};
inline constexpr platform::RecordField BytesToday{154, 4};
inline constexpr platform::RecordField Comment{158, 31};
inline constexpr platform::RecordField Unused189{189, 31};
inline constexpr platform::RecordField ElapsedToday{220, 2};
inline constexpr platform::RecordField ExpiryDay{222, 2};
inline constexpr platform::RecordField Unused224{224, 2};
inline constexpr platform::RecordField LastConference{226, 2};
inline constexpr platform::RecordField TotalDownloadBytes{228, 4};
inline constexpr platform::RecordField TotalUploadBytes{232, 4};
inline constexpr platform::RecordField DeleteFlag{236, 1};
inline constexpr platform::RecordField Unused237{237, 13};
inline constexpr platform::RecordField MessagesRead{250, 4};
inline constexpr platform::RecordField MessagesLeft{254, 4};
inline constexpr std::array kFields{Version,
                                    Unused2,
                                    HeaderByte,
                                    Name,
                                    City,
                                    Password,
                                    DataPhone,
                                    HomePhone,
                                    LastCallDay,
                                    LastCallTime,
                                    ExpertMode,
                                    Protocol,
                                    Unused142,
                                    SecurityLevel,
                                    TimesOn,
                                    PageLength,
                                    Uploads,
                                    Downloads,
                                    BytesToday,
                                    Comment,
                                    Unused189,
                                    ElapsedToday,
                                    ExpiryDay,
                                    Unused224,
                                    LastConference,
                                    TotalDownloadBytes,
                                    TotalUploadBytes,
                                    DeleteFlag,
                                    Unused237,
                                    MessagesRead,
                                    MessagesLeft};
static_assert(platform::TilesRecord(kFields, kUsersSysShortSize));
// What the long layout adds after the short one.
inline constexpr platform::RecordField AliasFlag{258, 1};  // "0": no alias
inline constexpr platform::RecordField Alias{259, 26};
inline constexpr std::array kLongFields{AliasFlag, Alias};
static_assert(platform::TilesRecord(kLongFields, kUsersSysLongSize, kUsersSysShortSize));
}  // namespace users_sys_layout

// The record length the version word selects.
std::size_t UsersSysRecordSize(std::int16_t version);

// The first record of a USERS.SYS file, of the length its version selects. A file shorter than
// that raises error 62 (Input past end) at `location`.
UsersSysRecord UsersSysRecordOf(std::string_view content, int location = 0);

// Fills the caller state (UsersSysVersion selects the layout for the writer).
void ParseUsersSys(const UsersSysRecord& record, CallerState& caller);

// The record to write back, as read with the fields the door keeps put in: the time of the call,
// the protocol, security level, page length, uploads and downloads, byte counts, minutes used
// today (with the visit's minutes when the door ends the call), expiry day, conference, message
// counts and, in the long layout, the alias. The result holds UsersSysRecordSize(version) bytes.
std::string FormatUsersSys(const UsersSysRecord& read, const CallerState& caller,
                           const platform::ClockTime& now);

}  // namespace marlo::bbs
