#include "sysop/league_packet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/error.h"
#include "platform/text_field.h"
#include "sysop/crc32.h"

namespace marlo::sysop {
namespace {

using platform::Byte;
namespace layout = packet_header_layout;

using HeaderSpan = std::span<Byte, kPacketHeaderSize>;
using ConstHeaderSpan = std::span<const Byte, kPacketHeaderSize>;

[[noreturn]] void Refuse(const std::string& why) {
  platform::RaiseError(platform::kBadFileMode, "packet refused: " + why);
}

bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool IsPacketTime(std::string_view text) {
  if (text.size() != 14 || !IsDigits(text)) return false;
  const int month = Number(text.substr(4, 2));
  const int day = Number(text.substr(6, 2));
  return Number(text.substr(0, 4)) >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         Number(text.substr(8, 2)) < 24 && Number(text.substr(10, 2)) < 60 &&
         Number(text.substr(12, 2)) < 60;
}

std::string Clean(std::string_view text) { return platform::BlankControlCharacters(text); }

void CleanEntry(records::InterBbsEntry& e) {
  const auto clean = [](auto& field) { field = Clean(std::string_view(field)); };
  clean(e.Bbs);
  clean(e.Name);
  clean(e.GameTag);
  clean(e.Date);
  clean(e.Reserved81);
  clean(e.Location);
  clean(e.Plays);
  clean(e.Reserved90);
}

void CleanNote(messages::MessageRecord& n) {
  for (std::string* text :
       {&n.ToName, &n.FromName, &n.SentDate, &n.FromBbs, &n.ToBbs, &n.Subject, &n.Reserved}) {
    *text = Clean(*text);
  }
  for (std::string& line : n.Text) line = Clean(line);
  if (n.Unused < 0x20 || n.Unused == 0x7F) n.Unused = ' ';
}

bool SameBbs(std::string_view stored, std::string_view bbs) {
  return platform::SameName(stored, bbs.substr(0, std::min<std::size_t>(bbs.size(), 35)));
}

std::uint32_t PacketCrc(std::span<const Byte> bytes) {
  const std::array<Byte, layout::Crc.Width> zeros{};
  std::uint32_t crc = Crc32(bytes.first(layout::Crc.Offset));
  crc = Crc32(zeros, crc);
  return Crc32(bytes.subspan(layout::Crc.Offset + layout::Crc.Width), crc);
}

}  // namespace

std::string PacketTime(int year, int month, int day, int hour, int minute, int second) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", year % 10000, month % 100, day % 100,
                hour % 100, minute % 100, second % 100);
  return text;
}

std::vector<Byte> EncodePacket(const LeaguePacket& packet) {
  std::vector<Byte> bytes(kPacketHeaderSize);
  bytes.reserve(kPacketHeaderSize + packet.Entries.size() * records::kInterBbsRecordSize +
                packet.Notes.size() * messages::kMessageRecordSize);
  {
    const HeaderSpan header(bytes.data(), kPacketHeaderSize);
    platform::SetText<layout::Magic>(header, kPacketMagic);
    platform::SetInt16<layout::Version>(header, kPacketVersion);
    platform::SetText<layout::Bbs>(header, packet.Bbs);
    platform::SetText<layout::Time>(header, packet.Time);
    platform::SetInt32<layout::Sequence>(header, packet.Sequence);
    platform::SetInt32<layout::EntryCount>(header,
                                           static_cast<std::int32_t>(packet.Entries.size()));
    platform::SetInt32<layout::NoteCount>(header, static_cast<std::int32_t>(packet.Notes.size()));
  }
  for (const records::InterBbsEntry& entry : packet.Entries) {
    const records::InterBbsRecordBytes record = records::EncodeInterBbsEntry(entry);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  for (const messages::MessageRecord& note : packet.Notes) {
    const messages::MessageRecordBytes record = messages::EncodeMessageRecord(note);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  const HeaderSpan header(bytes.data(), kPacketHeaderSize);
  platform::SetInt32<layout::Crc>(header, static_cast<std::int32_t>(PacketCrc(bytes)));
  return bytes;
}

LeaguePacket DecodePacket(std::span<const Byte> bytes) {
  if (bytes.size() < kPacketHeaderSize) {
    Refuse("cut short: " + std::to_string(bytes.size()) + " bytes, less than a header");
  }
  const ConstHeaderSpan header(bytes.data(), kPacketHeaderSize);
  if (platform::GetText<layout::Magic>(header) != kPacketMagic) {
    Refuse("not a MARLO POKER league packet");
  }
  const std::int16_t version = platform::GetInt16<layout::Version>(header);
  if (version != kPacketVersion) {
    Refuse("format version " + std::to_string(version) + " is not one this program reads");
  }
  const std::int32_t entries = platform::GetInt32<layout::EntryCount>(header);
  const std::int32_t notes = platform::GetInt32<layout::NoteCount>(header);
  if (entries < 0 || entries > kMaxPacketEntries || notes < 0 || notes > kMaxPacketNotes) {
    Refuse("counts out of bounds (" + std::to_string(entries) + " entries, " +
           std::to_string(notes) + " notes)");
  }
  const std::size_t expected = kPacketHeaderSize +
                               static_cast<std::size_t>(entries) * records::kInterBbsRecordSize +
                               static_cast<std::size_t>(notes) * messages::kMessageRecordSize;
  if (bytes.size() != expected) {
    Refuse(std::string(bytes.size() < expected ? "cut short" : "longer than its counts") + ": " +
           std::to_string(bytes.size()) + " bytes where the header announces " +
           std::to_string(expected));
  }
  const auto crc = static_cast<std::uint32_t>(platform::GetInt32<layout::Crc>(header));
  if (crc != PacketCrc(bytes)) Refuse("check sum does not match: damaged in transit");

  LeaguePacket packet;
  packet.Bbs = std::string(platform::Trim(Clean(platform::GetText<layout::Bbs>(header))));
  if (packet.Bbs.empty()) Refuse("no BBS name");
  packet.Time = platform::GetText<layout::Time>(header);
  if (!IsPacketTime(packet.Time)) Refuse("bad time \"" + Clean(packet.Time) + "\"");
  packet.Sequence = platform::GetInt32<layout::Sequence>(header);
  if (packet.Sequence < 1) Refuse("sequence number " + std::to_string(packet.Sequence));

  std::size_t at = kPacketHeaderSize;
  packet.Entries.reserve(static_cast<std::size_t>(entries));
  for (std::int32_t k = 0; k < entries; ++k, at += records::kInterBbsRecordSize) {
    records::InterBbsEntry entry =
        records::DecodeInterBbsEntry(bytes.subspan(at).first<records::kInterBbsRecordSize>());
    CleanEntry(entry);
    if (!SameBbs(entry.Bbs, packet.Bbs)) {
      Refuse("entry " + std::to_string(k + 1) + " belongs to another BBS (" +
             std::string(platform::TrimRight(std::string_view(entry.Bbs))) + ")");
    }
    if (!std::isfinite(entry.Score) || entry.Score < 0) {
      Refuse("entry " + std::to_string(k + 1) + " has a bad score");
    }
    packet.Entries.push_back(std::move(entry));
  }
  packet.Notes.reserve(static_cast<std::size_t>(notes));
  for (std::int32_t k = 0; k < notes; ++k, at += messages::kMessageRecordSize) {
    messages::MessageRecord note =
        messages::DecodeMessageRecord(bytes.subspan(at).first<messages::kMessageRecordSize>());
    CleanNote(note);
    if (note.Status != messages::kNoteLive || !SameBbs(note.FromBbs, packet.Bbs)) {
      Refuse("note " + std::to_string(k + 1) + " is not a live note from " + packet.Bbs);
    }
    packet.Notes.push_back(std::move(note));
  }
  return packet;
}

}  // namespace marlo::sysop
