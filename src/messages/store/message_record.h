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

using MessageRecordBytes = platform::RecordBytes<kMessageRecordSize>;

namespace message_record_layout {
inline constexpr platform::RecordField Status{0, 2};  // int16: kNoteLive or kNoteRead
inline constexpr platform::RecordField ToName{2, 25};
inline constexpr platform::RecordField FromName{27, 25};
inline constexpr platform::RecordField SentDate{52, 10};  // "MM-DD-YYYY"
inline constexpr platform::RecordField FromBbs{62, 35};
inline constexpr platform::RecordField ToBbs{97, 35};
inline constexpr platform::RecordField Text{132, 800};  // kTextLineSlots lines of kNoteLineWidth
inline constexpr platform::RecordField Unused{932, 1};
inline constexpr platform::RecordField Subject{933, 35};
inline constexpr platform::RecordField CheckSum{968, 8};  // double
inline constexpr platform::RecordField Reserved{976, 15};
inline constexpr std::array kFields{Status, ToName, FromName, SentDate, FromBbs, ToBbs,
                                    Text,   Unused, Subject,  CheckSum, Reserved};
static_assert(platform::TilesRecord(kFields, kMessageRecordSize));
}  // namespace message_record_layout

inline constexpr std::int16_t kNoteLive = 0;
inline constexpr std::int16_t kNoteRead = 1;
// A note the league exchange is still writing: it becomes live once the whole record is in
// place, so a record a crash cut in the middle is never taken for a note. Like any status but
// live, a free slot to the door.
inline constexpr std::int16_t kNoteBeingStored = 2;

// The text field is ten lines of 80 characters; a note uses the first seven.
inline constexpr std::size_t kNoteLineWidth = 80;
inline constexpr std::size_t kTextLineSlots = 10;
inline constexpr std::size_t kNoteLines = 7;
static_assert(kTextLineSlots * kNoteLineWidth == message_record_layout::Text.Width);

// A whole note. Texts are kept as stored, every character of the field; the bytes the door
// does not use are kept too, so a record decoded and encoded again is the same record.
struct MessageRecord {
  std::int16_t Status = kNoteRead;
  std::string ToName = std::string(message_record_layout::ToName.Width, ' ');
  std::string FromName = std::string(message_record_layout::FromName.Width, ' ');
  std::string SentDate = std::string(message_record_layout::SentDate.Width, ' ');  // MM-DD-YYYY
  std::string FromBbs = std::string(message_record_layout::FromBbs.Width, ' ');
  std::string ToBbs = std::string(message_record_layout::ToBbs.Width, ' ');
  std::array<std::string, kTextLineSlots> Text;  // 80 characters each
  platform::Byte Unused = ' ';
  std::string Subject = std::string(message_record_layout::Subject.Width, ' ');
  double CheckSum = 0;
  std::string Reserved = std::string(message_record_layout::Reserved.Width, ' ');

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
