#include "sysop/exchange.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "bbs/caller_state.h"
#include "messages/store/message_file.h"
#include "messages/store/waiting_messages.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "platform/version.h"
#include "records/interbbs_file.h"
#include "records/interbbs_standings.h"
#include "sysop/door_files.h"
#include "sysop/league_merge.h"
#include "sysop/league_packet.h"
#include "sysop/league_state.h"
#include "sysop/locked_file.h"
#include "sysop/top_ten.h"

namespace marlo::sysop {
namespace {

using platform::Byte;
using platform::LockKind;

std::string AsText(std::span<const Byte> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::span<const Byte> AsBytes(std::string_view text) {
  return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

// This BBS's name as packets and entries hold it: at most 35 characters.
std::string PacketBbsName(const DoorSetup& setup) {
  if (setup.BbsName.empty()) {
    platform::RaiseError(platform::kBadFileName, "the configuration file names no BBS (line 2)");
  }
  return std::string(platform::TrimRight(setup.BbsName.substr(0, 35)));
}

std::string NowPacketTime() {
  const platform::ClockTime now = platform::ClockNow();
  return PacketTime(now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

LeagueState ReadState(const LockedFile& state) {
  return ParseLeagueState(AsText(ReadAllBytes(state.File)));
}

void WriteState(LockedFile& state, const LeagueState& content) {
  RewriteFile(state.File, AsBytes(FormatLeagueState(content)));
}

// The door's own copy of its players into MARLO.ISC, as at a game start.
void RefreshOwnEntries(const DoorSetup& setup) {
  bbs::CallerState& caller = bbs::Caller();
  caller.BbsName = setup.BbsName;
  caller.DoorVersion = platform::DoorVersionField();
  const std::vector<records::PlayerRecord> players = ReadPlayers();
  records::UpdateInterBbsFile(players);
}

std::vector<records::InterBbsEntry> OwnEntries(const std::string& bbs) {
  if (!platform::FileExists(records::kInterBbsFileName)) return {};
  std::vector<records::InterBbsEntry> own;
  for (records::InterBbsEntry& entry : ReadInterBbs().Entries) {
    if (BbsKey(entry.Bbs) == BbsKey(bbs)) own.push_back(std::move(entry));
  }
  return own;
}

// A packet file read whole, at most as large as a packet can be.
std::vector<Byte> ReadPacketFile(const std::string& path) {
  const platform::File file(path, platform::FileAccess::Read);
  const std::int64_t size = file.Size();
  if (size > kMaxPacketSize) {
    platform::RaiseError(platform::kBadFileMode, "packet refused: larger than any packet can be");
  }
  std::vector<Byte> bytes(static_cast<std::size_t>(size));
  file.ReadAt(0, bytes);
  return bytes;
}

std::string YearMonthNow() {
  const platform::ClockTime now = platform::ClockNow();
  return PacketTime(now.Year, now.Month, 1, 0, 0, 0).substr(0, 6);
}

std::string Describe(const std::string& file, const LeaguePacket& packet,
                     const PacketOutcome& outcome) {
  std::string line = file + ": " + packet.Bbs + ", packet " + std::to_string(packet.Sequence) +
                     " of " + packet.Time + ": ";
  line += outcome.EntriesTaken ? std::to_string(packet.Entries.size()) + " standings entries taken"
                               : "older than the packet taken before, standings entries kept";
  line += outcome.SeenBefore ? "; notes delivered before"
                             : "; " + std::to_string(outcome.NotesDelivered) + " notes delivered";
  return line;
}

}  // namespace

std::string PacketFileName(const std::string& bbsName, std::int32_t sequence) {
  std::string tag;
  for (const char c : bbsName) {
    if (tag.size() == 20) break;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      tag.push_back(c);
    }
  }
  if (tag.empty()) tag = "bbs";
  char number[16];
  std::snprintf(number, sizeof number, "%06d", static_cast<int>(sequence));
  return "marlo-" + tag + "-" + number + ".mpk";
}

std::string ExportPacket(const std::string& directory, const DoorSetup& setup) {
  const std::string bbs = PacketBbsName(setup);
  LockedFile state = OpenLocked(kLeagueStateFileName, LockKind::Exclusive);
  LeagueState league = ReadState(state);

  if (setup.Game.InterBbsActive != 0) RefreshOwnEntries(setup);
  LeaguePacket packet;
  packet.Bbs = bbs;
  packet.Time = NowPacketTime();
  packet.Sequence = league.Exported + 1;
  packet.Entries = OwnEntries(bbs);

  // Notes for players of other BBSes leave with the packet, in one hold of MARLO.MSG.
  std::optional<LockedFile> notes;
  std::vector<std::int64_t> leaving;
  if (platform::FileExists(messages::kMessageFileName)) {
    notes.emplace(OpenLocked(messages::kMessageFileName, LockKind::Exclusive));
    for (const NumberedNote& n : DecodeNotes(ReadAllBytes(notes->File))) {
      if (n.Note.Status != messages::kNoteLive || BbsKey(n.Note.ToBbs) == BbsKey(bbs)) continue;
      if (packet.Notes.size() == static_cast<std::size_t>(kMaxPacketNotes)) break;
      packet.Notes.push_back(n.Note);
      packet.Notes.back().FromBbs =
          platform::FitField(bbs, messages::message_record_layout::FromBbs.Width);
      leaving.push_back(n.Slot);
    }
  }
  if (packet.Entries.size() > static_cast<std::size_t>(kMaxPacketEntries)) {
    platform::RaiseError(platform::kOverflow, "more standings entries than a packet may hold");
  }

  const std::vector<Byte> bytes = EncodePacket(packet);
  const std::string path = (directory.empty() ? std::string(".") : directory) + "/" +
                           PacketFileName(bbs, packet.Sequence);
  platform::ReplaceFile(path, AsText(bytes));

  for (const std::int64_t slot : leaving) messages::WriteNoteRead(notes->File, slot);
  league.Exported = packet.Sequence;
  WriteState(state, league);
  return path;
}

ImportReport ImportPackets(const std::vector<std::string>& files, const DoorSetup& setup) {
  const std::string bbs = PacketBbsName(setup);
  ImportReport report;
  std::vector<LeaguePacket> packets;
  std::vector<std::string> names;
  for (const std::string& file : files) {
    try {
      LeaguePacket packet = DecodePacket(ReadPacketFile(file));
      if (BbsKey(packet.Bbs) == BbsKey(bbs)) {
        platform::RaiseError(
            platform::kBadFileMode,
            "packet refused: it claims to come from this BBS (" + packet.Bbs + ")");
      }
      packets.push_back(std::move(packet));
      names.push_back(file);
    } catch (const platform::DoorError& error) {
      report.Refused.push_back(file + ": " + error.Detail());
    }
  }
  if (packets.empty()) return report;

  LockedFile state = OpenLocked(kLeagueStateFileName, LockKind::Exclusive);
  LeagueMergeInput input;
  input.State = ReadState(state);
  input.ThisBbs = setup.BbsName;
  input.YearMonth = YearMonthNow();

  LeagueMergeResult merged;
  {
    LockedFile isc = OpenLocked(records::kInterBbsFileName, LockKind::Exclusive);
    const std::vector<Byte> bytes = ReadAllBytes(isc.File);
    if (bytes.size() >= records::kInterBbsRecordSize) {
      input.Header =
          records::DecodeInterBbsHeader(std::span(bytes).first<records::kInterBbsRecordSize>());
      input.Entries = DecodeInterBbsEntries(std::span(bytes).subspan(records::kInterBbsRecordSize));
    }
    merged = MergeLeague(std::move(input), packets);
    std::vector<Byte> out;
    out.reserve((merged.Entries.size() + 1) * records::kInterBbsRecordSize);
    const records::InterBbsRecordBytes header = records::EncodeInterBbsHeader(merged.Header);
    out.insert(out.end(), header.begin(), header.end());
    for (const records::InterBbsEntry& entry : merged.Entries) {
      const records::InterBbsRecordBytes record = records::EncodeInterBbsEntry(entry);
      out.insert(out.end(), record.begin(), record.end());
    }
    RewriteFile(isc.File, out);
  }

  if (!merged.NotesToDeliver.empty()) {
    messages::MessageFile notes;
    for (const messages::MessageRecord& note : merged.NotesToDeliver) notes.Save(note);
  }

  platform::ReplaceFile(kTopTenFileName, TopTenText(merged.Entries));
  WriteState(state, merged.State);

  for (std::size_t k = 0; k < packets.size(); ++k) {
    report.Lines.push_back(Describe(names[k], packets[k], merged.Outcomes[k]));
  }
  if (merged.EntriesRemoved > 0) {
    report.Lines.push_back(std::to_string(merged.EntriesRemoved) +
                           " standings entries of earlier months removed");
  }
  if (merged.PriorWinnerChanged) {
    report.Lines.push_back(
        "prior winner: " + std::string(platform::TrimRight(merged.Header.PriorWinnerName)) + ", " +
        std::string(platform::TrimRight(merged.Header.PriorWinnerBbs)) + ", " +
        ScoreText(merged.Header.PriorWinnerScore));
  }
  return report;
}

}  // namespace marlo::sysop
