/*
 * Builds and checks league packets. EncodePacket writes the header, then entries, notes,
 * acknowledgements and echoes in that order, and signs everything before the final signature.
 * Opening runs three steps that must go in order. ReadPacketFrame checks the header's magic,
 * version and counts and the exact length. CheckPacketSignature matches the named BBS's member key
 * and signature. DecodePacketBody then decodes and checks every record, blanking control
 * characters. Any failure raises through Refuse, so a packet is taken whole or not at all.
 * EntryProblem and NoteProblem hold the value rules that the reader and the export share.
 */
#include "sysop/league_packet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/error.h"
#include "platform/strict_integer.h"
#include "platform/text_field.h"
#include "sysop/league_calendar.h"

namespace marlo::sysop {
namespace {

using platform::Byte;
namespace layout = packet_header_layout;

using HeaderSpan = std::span<Byte, kPacketHeaderSize>;
using ConstHeaderSpan = std::span<const Byte, kPacketHeaderSize>;

// A note's date may be a day after its packet's: the door and the exchange may run with clocks
// of different time zones.
constexpr int kNoteDateSlackDays = 1;

// Every refusal raises the same error code with the "packet refused: " prefix, so callers tell
// refusals apart only by their text.
[[noreturn]] void Refuse(const std::string& why) {
  platform::RaiseError(platform::kBadFileMode, "packet refused: " + why);
}

std::string Clean(std::string_view text) { return platform::BlankControlCharacters(text); }

// Blanks control characters in place in every text field of the entry. This runs before
// EntryProblem, so neither error messages nor stored standings carry them.
void CleanEntry(records::InterBbsEntry& e) {
  for (const std::span<char> text :
       {std::span<char>(e.Bbs.Chars()), std::span<char>(e.Name.Chars()),
        std::span<char>(e.GameTag.Chars()), std::span<char>(e.Date.Chars()),
        std::span<char>(e.Reserved81.Chars()), std::span<char>(e.Location.Chars()),
        std::span<char>(e.Plays.Chars()), std::span<char>(e.Reserved90.Chars())}) {
    platform::BlankControlCharactersIn(text);
  }
}

// Text fields and every text line are blanked in place. The single Unused byte becomes a blank
// when it is a control character or DEL.
void CleanNote(messages::MessageRecord& n) {
  for (std::string* text :
       {&n.ToName, &n.FromName, &n.SentDate, &n.FromBbs, &n.ToBbs, &n.Subject, &n.Reserved}) {
    platform::BlankControlCharactersIn(*text);
  }
  for (std::string& line : n.Text) platform::BlankControlCharactersIn(line);
  if (n.Unused < 0x20 || n.Unused == 0x7F) n.Unused = ' ';
}

// A text that is empty after trimming, including an all-blank field, counts as blank.
bool Blank(std::string_view text) { return platform::Trim(text).empty(); }

// The packet without its signature: what the signature covers.
std::span<const Byte> SignedPart(std::span<const Byte> bytes) {
  // Needs at least kSignatureSize bytes. ReadPacketFrame's length check guarantees this when
  // reading, and EncodePacket grows the buffer before calling it.
  return bytes.first(bytes.size() - kSignatureSize);
}

template <std::size_t N>
void Append(std::vector<Byte>& bytes, const std::array<Byte, N>& record) {
  bytes.insert(bytes.end(), record.begin(), record.end());
}

// Callers pass counts already bounded and non-negative. With every count zero, a packet is 128 +
// 64 = 192 bytes: the header and the signature.
std::size_t ExpectedSize(std::int32_t entries, std::int32_t notes, std::int32_t acks,
                         std::int32_t echoes) {
  return kPacketHeaderSize + static_cast<std::size_t>(entries) * records::kInterBbsRecordSize +
         static_cast<std::size_t>(notes) * messages::kMessageRecordSize +
         static_cast<std::size_t>(acks) * kNoteAckSize +
         static_cast<std::size_t>(echoes) * kPacketEchoSize + kSignatureSize;
}

// Numbers from 1 for people: k = 0 gives "note 1".
std::string Numbered(const char* what, std::size_t k) {
  return std::string(what) + " " + std::to_string(k + 1);
}

}  // namespace

// Cut to kMaxBbsNameLength before trimming and upper-casing, so names that differ only past that
// length give the same key: "Board A   " gives "BOARD A".
std::string BbsKey(std::string_view bbsName) {
  return platform::UpperCase(platform::TrimRight(bbsName.substr(0, kMaxBbsNameLength)));
}

bool SameBbs(std::string_view a, std::string_view b) {
  return platform::SameName(a.substr(0, kMaxBbsNameLength), b.substr(0, kMaxBbsNameLength));
}

// Each part is taken modulo its width, so non-negative parts always give exactly 14 digits:
// 1996-02-15 09:05:00 gives "19960215090500".
std::string PacketTime(int year, int month, int day, int hour, int minute, int second) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", year % 10000, month % 100, day % 100,
                hour % 100, minute % 100, second % 100);
  return text;
}

// An entry as a game makes it: of the packet's BBS, with a name, a score that is a whole number
// from 0 to what the standings' column shows, a real "MM-DD" and a play count from 0.
std::string EntryProblem(const records::InterBbsEntry& entry, std::string_view bbs) {
  if (!SameBbs(entry.Bbs, bbs)) {
    return "belongs to another BBS (" + std::string(platform::TrimRight(entry.Bbs)) + ")";
  }
  if (Blank(entry.Name)) return "has no player name";
  // isfinite is checked first, so NaN and infinities are refused. A fraction such as 12.5 fails
  // the trunc comparison.
  if (!std::isfinite(entry.Score) || entry.Score < 0 || entry.Score > kMaxLeagueScore ||
      entry.Score != std::trunc(entry.Score)) {
    return "has a score no game makes (a whole number from 0 to 999999)";
  }
  if (!IsEntryDate(entry.Date)) return "has no real date (\"" + Clean(entry.Date) + "\")";
  // Leading blanks are dropped before parsing; the count must be an integer from 0 to 99999.
  if (!platform::ParseInteger<int>(platform::TrimLeft(entry.Plays), 0, 99999)) {
    return "has a play count below 0 or no number (\"" + Clean(entry.Plays) + "\")";
  }
  return "";
}

// A note as the door writes it, on its way: live, from the packet's BBS, addressed to a player
// of a BBS, with its identity and a real date no later than the packet's (and a day).
std::string NoteProblem(const messages::MessageRecord& note, std::string_view bbs, int packetDay) {
  // The checks run in a fixed order and the first failing one names the problem. A note without an
  // identity is reported as such before its date is read.
  if (note.Status != messages::kNoteLive) return "is not a live note";
  if (!SameBbs(note.FromBbs, bbs)) {
    return "is not from " + std::string(bbs) + " (" +
           std::string(platform::TrimRight(note.FromBbs)) + ")";
  }
  if (Blank(note.ToName) || Blank(note.ToBbs)) return "has no recipient";
  if (!IsNoteId(note.Reserved)) return "has no identity";
  const std::optional<int> day = NoteDateDay(note.SentDate);
  if (!day) return "has no real date (\"" + Clean(note.SentDate) + "\")";
  // For a packet of day 500, a note dated day 501 passes and one dated day 502 is refused.
  if (*day > packetDay + kNoteDateSlackDays) return "is dated after its packet";
  return "";
}

std::vector<Byte> EncodePacket(const LeaguePacket& packet, const SigningKey& key) {
  // The vector starts zero-filled, so the Spare and Reserved header fields stay zeros as the
  // layout requires. Reserving the full size avoids reallocations while appending.
  std::vector<Byte> bytes(kPacketHeaderSize);
  bytes.reserve(ExpectedSize(static_cast<std::int32_t>(packet.Entries.size()),
                             static_cast<std::int32_t>(packet.Notes.size()),
                             static_cast<std::int32_t>(packet.Acks.size()),
                             static_cast<std::int32_t>(packet.Echoes.size())));
  {
    // The header span lives only in this block: the later inserts may reallocate bytes and leave
    // it dangling.
    const HeaderSpan header(bytes.data(), kPacketHeaderSize);
    platform::SetText<layout::Magic>(header, kPacketMagic);
    platform::SetInt16<layout::Version>(header, kPacketVersion);
    platform::SetText<layout::Bbs>(header, packet.Bbs);
    platform::SetText<layout::Time>(header, packet.Time);
    platform::SetInt32<layout::Sequence>(header, packet.Sequence);
    platform::SetInt32<layout::EntryCount>(header,
                                           static_cast<std::int32_t>(packet.Entries.size()));
    platform::SetInt32<layout::NoteCount>(header, static_cast<std::int32_t>(packet.Notes.size()));
    platform::SetInt32<layout::AckCount>(header, static_cast<std::int32_t>(packet.Acks.size()));
    platform::SetInt32<layout::EchoCount>(header, static_cast<std::int32_t>(packet.Echoes.size()));
    platform::SetBytes<layout::SignerKey>(header, key.Public());
  }
  for (const records::InterBbsEntry& entry : packet.Entries) {
    Append(bytes, records::EncodeInterBbsEntry(entry));
  }
  for (const messages::MessageRecord& note : packet.Notes) {
    Append(bytes, messages::EncodeMessageRecord(note));
  }
  for (const NoteAck& ack : packet.Acks) {
    // Zero-initialised, so the unused bytes of each record are written as zeros.
    std::array<Byte, kNoteAckSize> record{};
    platform::SetText<note_ack_layout::FromBbs>(record, ack.FromBbs);
    platform::SetText<note_ack_layout::NoteId>(record, ack.NoteId);
    Append(bytes, record);
  }
  for (const PacketMark& echo : packet.Echoes) {
    std::array<Byte, kPacketEchoSize> record{};
    platform::SetText<packet_echo_layout::Bbs>(record, echo.Bbs);
    platform::SetText<packet_echo_layout::Time>(record, echo.Time);
    platform::SetInt32<packet_echo_layout::Sequence>(record, echo.Sequence);
    Append(bytes, record);
  }
  // Room for the signature is made first, then everything before it is signed and the signature is
  // copied into the last kSignatureSize bytes.
  bytes.resize(bytes.size() + kSignatureSize);
  const Signature signature = key.Sign(SignedPart(bytes));
  std::copy(signature.begin(), signature.end(), bytes.end() - kSignatureSize);
  return bytes;
}

PacketFrame ReadPacketFrame(std::span<const Byte> bytes) {
  // The size is checked before any header field is read, so a short file never reads past its end.
  if (bytes.size() < kPacketHeaderSize) {
    Refuse("cut short: " + std::to_string(bytes.size()) + " bytes, less than a header");
  }
  const ConstHeaderSpan header(bytes.data(), kPacketHeaderSize);
  if (platform::GetText<layout::Magic>(header) != kPacketMagic) {
    Refuse("not a MARLO POKER league packet");
  }
  PacketFrame frame;
  frame.Bytes = bytes;
  // The name is cleaned and trimmed here because every refusal message below quotes it.
  frame.Bbs = std::string(platform::TrimRight(Clean(platform::GetText<layout::Bbs>(header))));
  const std::int16_t version = platform::GetInt16<layout::Version>(header);
  // Version 1 gets its own message, which tells the sysop what to do, rather than the generic
  // unknown-version refusal.
  if (version == 1) {
    Refuse("format version 1 is the unsigned packet of an older marlo-sysop (" + frame.Bbs +
           "); the league takes only signed packets (version 2): " + frame.Bbs +
           " must update marlo-sysop and hand its key to the league");
  }
  if (version != kPacketVersion) {
    Refuse("format version " + std::to_string(version) + " is not one this program reads");
  }
  frame.Entries = platform::GetInt32<layout::EntryCount>(header);
  frame.Notes = platform::GetInt32<layout::NoteCount>(header);
  frame.Acks = platform::GetInt32<layout::AckCount>(header);
  frame.Echoes = platform::GetInt32<layout::EchoCount>(header);
  // Counts are bounded before ExpectedSize, so no negative count is cast to a huge size and the
  // sum cannot overflow.
  if (frame.Entries < 0 || frame.Entries > kMaxPacketEntries || frame.Notes < 0 ||
      frame.Notes > kMaxPacketNotes || frame.Acks < 0 || frame.Acks > kMaxPacketAcks ||
      frame.Echoes < 0 || frame.Echoes > kMaxPacketEchoes) {
    Refuse("counts out of bounds (" + std::to_string(frame.Entries) + " entries, " +
           std::to_string(frame.Notes) + " notes, " + std::to_string(frame.Acks) +
           " acknowledgements, " + std::to_string(frame.Echoes) + " echoes)");
  }
  const std::size_t expected = ExpectedSize(frame.Entries, frame.Notes, frame.Acks, frame.Echoes);
  // The length must match exactly, so every record offset DecodePacketBody computes stays inside
  // bytes and the signature is the true tail.
  if (bytes.size() != expected) {
    Refuse(std::string(bytes.size() < expected ? "cut short" : "longer than its counts") + ": " +
           std::to_string(bytes.size()) + " bytes where the header announces " +
           std::to_string(expected));
  }
  const auto signer = platform::GetBytes<layout::SignerKey>(header);
  std::copy(signer.begin(), signer.end(), frame.Signer.begin());
  if (frame.Bbs.empty()) Refuse("no BBS name");
  return frame;
}

void CheckPacketSignature(const PacketFrame& frame, std::span<const LeagueMember> members) {
  const LeagueMember* member = FindMember(members, frame.Bbs);
  if (member == nullptr) {
    Refuse(frame.Bbs + " is not a member of the league here (not in " + kMembersFileName + ")");
  }
  // Comparing keys before verifying gives a reason that names both possibilities, rather than a
  // plain signature mismatch.
  if (frame.Signer != member->Key) {
    Refuse("not signed with " + member->Bbs + "'s key as " + kMembersFileName +
           " holds it, but with " + PublicKeyText(frame.Signer) + ": made by someone else in " +
           member->Bbs + "'s name, or " + member->Bbs + " has a new key that " +
           kMembersFileName + " does not hold yet");
  }
  Signature signature{};
  // The last kSignatureSize bytes; ReadPacketFrame has already ensured they exist.
  std::copy(frame.Bytes.end() - kSignatureSize, frame.Bytes.end(), signature.begin());
  if (!SignatureMatches(SignedPart(frame.Bytes), signature, member->Key)) {
    Refuse("changed after it was made (damaged on the way or tampered with), or not signed by " +
           member->Bbs + "'s key: its signature does not match");
  }
}

// Expects a frame from ReadPacketFrame, whose exact-length check keeps every subspan below in
// range. It is meant to run after CheckPacketSignature, as OpenPacket does.
LeaguePacket DecodePacketBody(const PacketFrame& frame) {
  const std::span<const Byte> bytes = frame.Bytes;
  const ConstHeaderSpan header(bytes.data(), kPacketHeaderSize);
  LeaguePacket packet;
  packet.Bbs = frame.Bbs;
  packet.Time = platform::GetText<layout::Time>(header);
  const std::optional<int> day = PacketTimeDay(packet.Time);
  // The packet's day is read here because NoteProblem checks each note's date against it.
  if (!day) Refuse("bad time \"" + Clean(packet.Time) + "\"");
  packet.Sequence = platform::GetInt32<layout::Sequence>(header);
  if (packet.Sequence < 1) Refuse("sequence number " + std::to_string(packet.Sequence));

  // The offset advances through the sections in the order EncodePacket writes them: entries,
  // notes, acknowledgements, echoes.
  std::size_t at = kPacketHeaderSize;
  packet.Entries.reserve(static_cast<std::size_t>(frame.Entries));
  for (std::size_t k = 0; k < static_cast<std::size_t>(frame.Entries);
       ++k, at += records::kInterBbsRecordSize) {
    records::InterBbsEntry entry =
        records::DecodeInterBbsEntry(bytes.subspan(at).first<records::kInterBbsRecordSize>());
    CleanEntry(entry);
    if (const std::string problem = EntryProblem(entry, packet.Bbs); !problem.empty()) {
      Refuse(Numbered("entry", k) + " " + problem);
    }
    packet.Entries.push_back(std::move(entry));
  }
  std::set<std::string> ids;
  packet.Notes.reserve(static_cast<std::size_t>(frame.Notes));
  for (std::size_t k = 0; k < static_cast<std::size_t>(frame.Notes);
       ++k, at += messages::kMessageRecordSize) {
    messages::MessageRecord note =
        messages::DecodeMessageRecord(bytes.subspan(at).first<messages::kMessageRecordSize>());
    CleanNote(note);
    if (const std::string problem = NoteProblem(note, packet.Bbs, *day); !problem.empty()) {
      Refuse(Numbered("note", k) + " " + problem);
    }
    // Identities are compared after cleaning, and a packet that carries the same identity twice is
    // refused whole.
    if (!ids.insert(note.Reserved).second) Refuse(Numbered("note", k) + " is there twice");
    packet.Notes.push_back(std::move(note));
  }
  packet.Acks.reserve(static_cast<std::size_t>(frame.Acks));
  for (std::size_t k = 0; k < static_cast<std::size_t>(frame.Acks); ++k, at += kNoteAckSize) {
    const auto record = bytes.subspan(at).first<kNoteAckSize>();
    NoteAck ack{std::string(platform::TrimRight(
                    Clean(platform::GetText<note_ack_layout::FromBbs>(record)))),
                platform::GetText<note_ack_layout::NoteId>(record)};
    // The acknowledgement's BBS name is cleaned and trimmed, but its identity is taken raw and
    // must pass IsNoteId as it stands.
    if (ack.FromBbs.empty() || !IsNoteId(ack.NoteId)) {
      Refuse(Numbered("acknowledgement", k) + " names no note");
    }
    packet.Acks.push_back(std::move(ack));
  }
  packet.Echoes.reserve(static_cast<std::size_t>(frame.Echoes));
  for (std::size_t k = 0; k < static_cast<std::size_t>(frame.Echoes);
       ++k, at += kPacketEchoSize) {
    const auto record = bytes.subspan(at).first<kPacketEchoSize>();
    PacketMark echo{platform::GetText<packet_echo_layout::Time>(record),
                    platform::GetInt32<packet_echo_layout::Sequence>(record),
                    std::string(platform::TrimRight(
                        Clean(platform::GetText<packet_echo_layout::Bbs>(record))))};
    // An echo needs a BBS name, a readable time and a sequence from 1, just as a packet header
    // does.
    if (echo.Bbs.empty() || !PacketTimeDay(echo.Time) || echo.Sequence < 1) {
      Refuse(Numbered("echo", k) + " names no packet");
    }
    packet.Echoes.push_back(std::move(echo));
  }
  return packet;
}

// Frame, then signature, then body: nothing in the body is decoded until the bytes are known to be
// what the member signed.
LeaguePacket OpenPacket(std::span<const Byte> bytes, std::span<const LeagueMember> members) {
  const PacketFrame frame = ReadPacketFrame(bytes);
  CheckPacketSignature(frame, members);
  return DecodePacketBody(frame);
}

}  // namespace marlo::sysop
