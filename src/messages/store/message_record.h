// The layout of MARLO.MSG: fixed 991-byte records numbered from 1, no header. A record is a live
// note (status 0) or a free slot (status 1) that a later note may take.
#pragma once

#include <array>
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
inline constexpr std::size_t kUnused = 932, kUnusedWidth = 1;
inline constexpr std::size_t kSubject = 933, kSubjectWidth = 35;
inline constexpr std::size_t kCheckSum = 968, kCheckSumWidth = 8;
inline constexpr std::size_t kReserved = 976, kReservedWidth = 15;
static_assert(kReserved + kReservedWidth == kMessageRecordSize);
}  // namespace message_field

inline constexpr std::int16_t kNoteLive = 0;
inline constexpr std::int16_t kNoteRead = 1;

// The text field is ten lines of 80 characters; a note uses the first seven.
inline constexpr std::size_t kNoteLineWidth = 80;
inline constexpr std::size_t kTextLineSlots = 10;
inline constexpr std::size_t kNoteLines = 7;

using MessageRecordBytes = std::array<platform::Byte, kMessageRecordSize>;

// A whole note. Texts are kept as stored, every character of the field; the bytes the door
// does not use are kept too, so a record decoded and encoded again is the same record.
struct MessageRecord {
  std::int16_t Status = kNoteRead;
  std::string ToName = std::string(message_field::kToNameWidth, ' ');
  std::string FromName = std::string(message_field::kFromNameWidth, ' ');
  std::string SentDate = std::string(message_field::kSentDateWidth, ' ');  // MM-DD-YYYY
  std::string FromBbs = std::string(message_field::kFromBbsWidth, ' ');
  std::string ToBbs = std::string(message_field::kToBbsWidth, ' ');
  std::array<std::string, kTextLineSlots> Text;  // 80 characters each
  platform::Byte Unused = ' ';
  std::string Subject = std::string(message_field::kSubjectWidth, ' ');
  double CheckSum = 0;
  std::string Reserved = std::string(message_field::kReservedWidth, ' ');

  MessageRecord() { Text.fill(std::string(kNoteLineWidth, ' ')); }
};

MessageRecord DecodeMessageRecord(std::span<const platform::Byte, kMessageRecordSize> bytes);
// Texts are filled with blanks or cut to their fields.
MessageRecordBytes EncodeMessageRecord(const MessageRecord& note);

// The sum of the character codes of the sender's 30-character player key, then the recipient,
// the subject and the first text line as the record stores them (25, 35 and 80 characters).
// Written with every note; nothing reads it back.
double NoteCheckSum(std::string_view senderPlayerName, const MessageRecord& note);

// The record a new note goes into: the first whose status is not live, or the one after the
// last whole record when every slot is taken.
std::int64_t FirstFreeSlot(std::span<const platform::Byte> fileBytes);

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
