// The league packet: what one BBS sends the others. A file of our own, read from outside, so the
// reader trusts none of it: a packet that is cut, padded, damaged, of another version, not signed
// by the key the members file holds for the BBS it names, or holding a value no game can make is
// refused whole before anything uses it.
//
// Version 2, integers little-endian:
//   header, 128 bytes (packet_header_layout)
//   E standings entries, 251 bytes each, as MARLO.ISC holds them: the sender's own players
//   N notes, 991 bytes each, as MARLO.MSG holds them, each with its identity (league_note_id.h):
//     every note of the sender still waiting for its receiver's acknowledgement
//   A acknowledgements, 50 bytes each (note_ack_layout): notes of other BBSes the sender has
//     stored, so their senders stop sending them
//   M echoes, 53 bytes each (packet_echo_layout): the newest packet the sender has taken from
//     each BBS, so that BBS knows which of its acknowledgements have arrived
//   the signature of everything before it, 64 bytes (league_keys.h): a packet damaged on the
//     way, changed or made by anyone without the sender's secret key does not verify
// Version 1 packets carried no signature; they are refused with that reason.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/store/message_record.h"
#include "platform/record_codec.h"
#include "records/interbbs_record.h"
#include "sysop/league_keys.h"
#include "sysop/league_members.h"
#include "sysop/league_note_id.h"

namespace marlo::sysop {

inline constexpr std::size_t kPacketHeaderSize = 128;
inline constexpr std::int16_t kPacketVersion = 2;
inline constexpr char kPacketMagic[] = "MARLOPKT";
inline constexpr std::size_t kNoteAckSize = 50;
inline constexpr std::size_t kPacketEchoSize = 53;

// Bounds on what a packet may hold: more players than a BBS has in a month, the notes a sender
// sends at once (the rest wait for its next packet), the acknowledgements a receiver owes, one
// echo per member.
inline constexpr std::int32_t kMaxPacketEntries = 20000;
inline constexpr std::int32_t kMaxPacketNotes = 1000;
inline constexpr std::int32_t kMaxPacketAcks = 20000;
inline constexpr std::int32_t kMaxPacketEchoes = static_cast<std::int32_t>(kMaxMembers);
inline constexpr std::int64_t kMaxPacketSize =
    static_cast<std::int64_t>(kPacketHeaderSize) +
    std::int64_t{kMaxPacketEntries} * records::kInterBbsRecordSize +
    std::int64_t{kMaxPacketNotes} * messages::kMessageRecordSize +
    std::int64_t{kMaxPacketAcks} * kNoteAckSize + std::int64_t{kMaxPacketEchoes} * kPacketEchoSize +
    static_cast<std::int64_t>(kSignatureSize);

// The highest score the standings' column shows (six digits): a score above it cannot come from
// a month of games.
inline constexpr double kMaxLeagueScore = 999999;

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
inline constexpr platform::RecordField Spare{71, 4};  // zeros
inline constexpr platform::RecordField AckCount{75, 4};    // int32, A
inline constexpr platform::RecordField EchoCount{79, 4};   // int32, M
inline constexpr platform::RecordField SignerKey{83, 32};  // the public key that signed it
inline constexpr platform::RecordField Reserved{115, 13};  // zeros
inline constexpr std::array kFields{Magic,     Version,  Bbs,       Time,      Sequence,
                                    EntryCount, NoteCount, Spare,   AckCount,  EchoCount,
                                    SignerKey,  Reserved};
static_assert(platform::TilesRecord(kFields, kPacketHeaderSize));
static_assert(sizeof kPacketMagic - 1 == Magic.Width);
static_assert(SignerKey.Width == kPublicKeySize);
}  // namespace packet_header_layout

namespace note_ack_layout {
inline constexpr platform::RecordField FromBbs{0, 35};  // the BBS that sent the note
inline constexpr platform::RecordField NoteId{35, kNoteIdSize};
inline constexpr std::array kFields{FromBbs, NoteId};
static_assert(platform::TilesRecord(kFields, kNoteAckSize));
}  // namespace note_ack_layout

namespace packet_echo_layout {
inline constexpr platform::RecordField Bbs{0, 35};
inline constexpr platform::RecordField Time{35, 14};
inline constexpr platform::RecordField Sequence{49, 4};  // int32
inline constexpr std::array kFields{Bbs, Time, Sequence};
static_assert(platform::TilesRecord(kFields, kPacketEchoSize));
}  // namespace packet_echo_layout

// The key a BBS is known by: its name as a standings entry holds it (35 characters), without
// trailing blanks, upper-cased.
std::string BbsKey(std::string_view bbsName);
// Whether two names are of the same BBS: BbsKey(a) == BbsKey(b), without making the keys.
bool SameBbs(std::string_view a, std::string_view b);

// Which packet of a BBS: its time and sequence number.
struct PacketMark {
  std::string Time;  // "YYYYMMDDHHMMSS"
  std::int32_t Sequence = 0;
  std::string Bbs;  // as the packet names it

  // Newer: a later time, or the same time and a higher sequence number.
  bool NewerThan(const PacketMark& other) const {
    return Time != other.Time ? Time > other.Time : Sequence > other.Sequence;
  }
  bool SamePacket(const PacketMark& other) const {
    return Time == other.Time && Sequence == other.Sequence;
  }
  bool operator==(const PacketMark&) const = default;
};

// A note of another BBS that the packet's sender has stored.
struct NoteAck {
  std::string FromBbs;
  std::string NoteId;
  bool operator==(const NoteAck&) const = default;
};

struct LeaguePacket {
  std::string Bbs;   // without trailing blanks
  std::string Time;  // "YYYYMMDDHHMMSS"
  std::int32_t Sequence = 1;
  std::vector<records::InterBbsEntry> Entries;
  std::vector<messages::MessageRecord> Notes;
  std::vector<NoteAck> Acks;
  std::vector<PacketMark> Echoes;  // the newest packet taken from each BBS

  PacketMark Mark() const { return {Time, Sequence, Bbs}; }
};

// What is wrong with an entry or a note for a packet of `bbs` made on day `packetDay`, or ""
// when nothing is: the values a game can make (league_packet.cpp lists the rules). The reader
// refuses a packet with such a value; the export leaves such an entry or note out and says so.
std::string EntryProblem(const records::InterBbsEntry& entry, std::string_view bbs);
std::string NoteProblem(const messages::MessageRecord& note, std::string_view bbs, int packetDay);

// The packet's bytes, signed with the key.
std::vector<platform::Byte> EncodePacket(const LeaguePacket& packet, const SigningKey& key);

// A packet whose frame is sound: the right magic and version, counts within bounds, exactly as
// long as they say. Neither its signature nor its body is checked yet.
struct PacketFrame {
  std::span<const platform::Byte> Bytes;
  std::string Bbs;  // control characters blanked, no trailing blanks
  PublicKey Signer{};
  std::int32_t Entries = 0;
  std::int32_t Notes = 0;
  std::int32_t Acks = 0;
  std::int32_t Echoes = 0;
};

// Each of these raises 54 (bad file mode) with "packet refused: " and the reason.
PacketFrame ReadPacketFrame(std::span<const platform::Byte> bytes);
// The BBS the packet names must be a member, the packet signed with that member's key, every
// byte as it was signed.
void CheckPacketSignature(const PacketFrame& frame, std::span<const LeagueMember> members);
// The body, every value checked; every text comes back with its control characters blanked.
LeaguePacket DecodePacketBody(const PacketFrame& frame);
// All three.
LeaguePacket OpenPacket(std::span<const platform::Byte> bytes,
                        std::span<const LeagueMember> members);

// "YYYYMMDDHHMMSS" of a moment.
std::string PacketTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace marlo::sysop
