// The league packet: what one BBS sends the others. A file of our own, read from outside, so the
// reader trusts none of it: a packet that is cut, padded, damaged, of another version or with
// counts out of bounds is refused whole before anything uses it.
//
// A packet is an 80-byte header (packet_header_layout below; integers little-endian), then E
// standings entries, 251 bytes each, as MARLO.ISC stores them (the sender's own players), then N
// notes, 991 bytes each, as MARLO.MSG stores them (live notes to players of other BBSes).
#pragma once

#include <array>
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
inline constexpr platform::RecordField Magic{0, 8};    // kPacketMagic
inline constexpr platform::RecordField Version{8, 2};  // int16, kPacketVersion
inline constexpr platform::RecordField Bbs{10, 35};    // the sending BBS's name, blank-filled
// When the packet was made, "YYYYMMDDHHMMSS" in the sender's local time.
inline constexpr platform::RecordField Time{45, 14};
// int32, from 1, one more for each packet the BBS makes.
inline constexpr platform::RecordField Sequence{59, 4};
inline constexpr platform::RecordField EntryCount{63, 4};  // int32, E
inline constexpr platform::RecordField NoteCount{67, 4};   // int32, N
// CRC-32 of the whole file, these four bytes counted as zeros.
inline constexpr platform::RecordField Crc{71, 4};
inline constexpr platform::RecordField Reserved{75, 5};  // zeros
inline constexpr std::array kFields{Magic,      Version,   Bbs, Time,    Sequence,
                                    EntryCount, NoteCount, Crc, Reserved};
static_assert(platform::TilesRecord(kFields, kPacketHeaderSize));
static_assert(sizeof kPacketMagic - 1 == Magic.Width);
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
