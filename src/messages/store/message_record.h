// The layout of MARLO.MSG: fixed 991-byte records numbered from 1, no header. A record is a live
// note (status 0) or a free slot (status 1) that a later note may take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/record_codec.h"

namespace marlo::messages {

inline constexpr std::size_t kMessageRecordSize = 991;

// Offsets and widths of the fields.
namespace message_field {
inline constexpr std::size_t kStatus = 0, kStatusWidth = 2;
inline constexpr std::size_t kToName = 2, kToNameWidth = 25;
inline constexpr std::size_t kFromName = 27, kFromNameWidth = 25;
inline constexpr std::size_t kSentDate = 52, kSentDateWidth = 10;
inline constexpr std::size_t kFromBbs = 62, kFromBbsWidth = 35;
inline constexpr std::size_t kToBbs = 97, kToBbsWidth = 35;
inline constexpr std::size_t kText = 132, kTextWidth = 800;
inline constexpr std::size_t kSubject = 933, kSubjectWidth = 35;
inline constexpr std::size_t kCheckSum = 968, kCheckSumWidth = 8;
inline constexpr std::size_t kReserved = 976, kReservedWidth = 15;
static_assert(kReserved + kReservedWidth == kMessageRecordSize);
}  // namespace message_field

inline constexpr std::int16_t kNoteLive = 0;
inline constexpr std::int16_t kNoteRead = 1;

// Who a note is for, as stored.
struct NoteAddress {
  std::int16_t Status = kNoteRead;
  std::string ToName;  // 25 characters
  std::string ToBbs;   // 35 characters
};

NoteAddress ReadNoteAddress(std::span<const platform::Byte, kMessageRecordSize> record);

// A live note addressed to this player at this BBS. Names and BBS names are compared without
// trailing blanks and with case respected. A note holds 25 characters of the recipient's name
// and 35 of the BBS's, so a longer player name or BBS name is compared on what the note holds.
bool NoteIsFor(const NoteAddress& note, std::string_view playerName, std::string_view bbsName);

// The live notes for the player among the whole records of `fileBytes` (a trailing part record
// is not a record).
std::int16_t CountNotesFor(std::span<const platform::Byte> fileBytes, std::string_view playerName,
                           std::string_view bbsName);

}  // namespace marlo::messages
