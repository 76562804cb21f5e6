// The league packet: what one BBS sends the others. A file of our own, read from outside, so the
// reader trusts none of it: a packet that is cut, padded, damaged, of another version or with
// counts out of bounds is refused whole before anything uses it.
//
// Layout (integers little-endian):
//
//   header, 80 bytes
//     0   8  magic "MARLOPKT"
//     8   2  format version, 1
//    10  35  the sending BBS's name, blank-filled
//    45  14  the time the packet was made, "YYYYMMDDHHMMSS" (the sender's local time)
//    59   4  sequence number, from 1, one more for each packet the BBS makes
//    63   4  number of standings entries (E)
//    67   4  number of notes (N)
//    71   4  CRC-32 of the whole file, these four bytes counted as zeros
//    75   5  reserved, zeros
//   E standings entries, 251 bytes each, as MARLO.ISC stores them (the sender's own players)
//   N notes, 991 bytes each, as MARLO.MSG stores them (live notes to players of other BBSes)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "messages/store/message_record.h"
#include "platform/record_codec.h"
#include "records/interbbs_record.h"

namespace marlo::sysop {

inline constexpr std::size_t kPacketHeaderSize = 80;
inline constexpr std::int16_t kPacketVersion = 1;
inline constexpr char kPacketMagic[] = "MARLOPKT";
// Bounds on what a packet may hold: more players than any BBS has, and a night's notes.
inline constexpr std::int32_t kMaxPacketEntries = 200000;
inline constexpr std::int32_t kMaxPacketNotes = 20000;
inline constexpr std::int64_t kMaxPacketSize =
    static_cast<std::int64_t>(kPacketHeaderSize) +
    static_cast<std::int64_t>(kMaxPacketEntries) * records::kInterBbsRecordSize +
    static_cast<std::int64_t>(kMaxPacketNotes) * messages::kMessageRecordSize;

namespace packet_header_layout {
inline constexpr records::RecordField Magic{0, 8};
inline constexpr records::RecordField Version{8, 2};
inline constexpr records::RecordField Bbs{10, 35};
inline constexpr records::RecordField Time{45, 14};
inline constexpr records::RecordField Sequence{59, 4};
inline constexpr records::RecordField EntryCount{63, 4};
inline constexpr records::RecordField NoteCount{67, 4};
inline constexpr records::RecordField Crc{71, 4};
inline constexpr records::RecordField Reserved{75, 5};
}  // namespace packet_header_layout

struct LeaguePacket {
  std::string Bbs;   // without trailing blanks
  std::string Time;  // "YYYYMMDDHHMMSS"
  std::int32_t Sequence = 1;
  std::vector<records::InterBbsEntry> Entries;
  std::vector<messages::MessageRecord> Notes;
};

std::vector<platform::Byte> EncodePacket(const LeaguePacket& packet);

// Checks the packet whole and decodes it; any fault raises error 54 (bad file mode) with what
// is wrong. Every text comes back with its control characters blanked. A packet is refused
// when it is cut or longer than its counts say, when its check sum does not match, when its
// version is not 1, its BBS name blank, its time not a real date, its sequence below 1, when an
// entry names another BBS or holds a score that is negative or not a number, or when a note is
// not a live note from the sending BBS.
LeaguePacket DecodePacket(std::span<const platform::Byte> bytes);

// "YYYYMMDDHHMMSS" of a moment.
std::string PacketTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace marlo::sysop
