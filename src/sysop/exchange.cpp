#include "sysop/exchange.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "messages/store/waiting_messages.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "platform/version.h"
#include "records/interbbs_file.h"
#include "sysop/door_files.h"
#include "sysop/league_calendar.h"
#include "sysop/league_keys.h"
#include "sysop/league_members.h"
#include "sysop/league_merge.h"
#include "sysop/league_notes.h"
#include "sysop/league_packet.h"
#include "sysop/league_state.h"
#include "sysop/listings.h"
#include "sysop/locked_file.h"
#include "sysop/top_ten.h"

namespace marlo::sysop {
namespace {

using platform::Byte;
using platform::LockKind;

// Packets read before their standings and notes are merged: a batch of large packets is merged
// a part at a time, so the import's memory stays bounded however many files it is given.
constexpr std::int64_t kMostBytesAtOnce = 64 * 1024 * 1024;
// How far ahead of this BBS's clock a packet may be dated: time zones, and clocks a little off.
constexpr long long kMostSecondsAhead = 24 * 60 * 60;

// This BBS's name as packets and entries hold it: at most 35 characters.
std::string PacketBbsName(const DoorSetup& setup) {
  if (setup.BbsName.empty()) {
    platform::RaiseError(platform::kBadFileName, "the configuration file names no BBS (line 2)");
  }
  return std::string(platform::TrimRight(setup.BbsName.substr(0, 35)));
}

struct Now {
  std::string Time;  // "YYYYMMDDHHMMSS"
  int Day = 0;
  long long Seconds = 0;
  std::string YearMonth;
};

Now ClockNowForLeague() {
  const platform::ClockTime now = platform::ClockNow();
  Now result;
  result.Time = PacketTime(now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
  result.Day = PacketTimeDay(result.Time).value_or(0);
  result.Seconds = PacketTimeSeconds(result.Time).value_or(0);
  result.YearMonth = result.Time.substr(0, 6);
  return result;
}

LeagueState ReadState(const LockedFile& state) {
  return ParseLeagueState(platform::TextOf(ReadAllBytes(state.File)));
}

void WriteState(LockedFile& state, const LeagueState& content) {
  platform::ReplaceFile(state.File.Path(), FormatLeagueState(content),
                        platform::InPlaceRewrite::Allowed, &state.File);
}

// The next packet's mark: the clock's time, or the last packet's when the clock has gone back a
// little (so receivers still see a newer packet), and always the next sequence number. A last
// packet dated more than a day ahead came from a wrong clock: no receiver took it.
PacketMark NextMark(const PacketMark& last, const Now& now) {
  PacketMark next{now.Time, last.Sequence < INT32_MAX ? last.Sequence + 1 : last.Sequence, ""};
  const std::optional<long long> lastSeconds = PacketTimeSeconds(last.Time);
  if (lastSeconds && last.Time > now.Time && *lastSeconds - now.Seconds <= kMostSecondsAhead) {
    next.Time = last.Time;
  }
  return next;
}

// The mark a stored note is acknowledged after: this BBS's last packet (or none yet).
PacketMark AckAfter(const LeagueState& state) {
  return state.Exported.Time.empty() ? PacketMark{"19000101000000", 0, ""}
                                     : PacketMark{state.Exported.Time, state.Exported.Sequence, ""};
}

// ---- export ----

// The door's own copy of its players into MARLO.ISC, as at a game start.
void RefreshOwnEntries(const DoorSetup& setup) {
  const std::vector<records::PlayerRecord> players = ReadPlayers();
  records::UpdateInterBbsFile(players, {setup.BbsName, platform::DoorVersionField()});
}

std::vector<records::InterBbsEntry> OwnEntries(const std::string& bbs,
                                               std::vector<std::string>& lines) {
  if (!platform::FileExists(records::kInterBbsFileName)) return {};
  std::vector<records::InterBbsEntry> own;
  std::size_t over = 0;
  for (records::InterBbsEntry& entry : records::ReadInterBbsContent().Entries) {
    if (BbsKey(entry.Bbs) != BbsKey(bbs)) continue;
    if (const std::string problem = EntryProblem(entry, bbs); !problem.empty()) {
      lines.push_back("standings entry of " + std::string(platform::TrimRight(entry.Name)) +
                      " left out: it " + problem);
    } else if (own.size() == static_cast<std::size_t>(kMaxPacketEntries)) {
      ++over;
    } else {
      own.push_back(std::move(entry));
    }
  }
  if (over > 0) {
    lines.push_back(std::to_string(over) + " standings entries left out: a packet holds at most " +
                    std::to_string(kMaxPacketEntries));
  }
  return own;
}

void MakeDirectory(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) platform::RaiseSystemError(error.value(), directory);
}

// ---- import ----

// A packet file read whole into `bytes`, at most as large as a packet can be. One buffer serves
// every packet of an import, so its memory is taken from the system once.
void ReadPacketFile(const std::string& path, std::vector<Byte>& bytes) {
  const platform::File file(path, platform::FileAccess::Read);
  const std::int64_t size = file.Size();
  if (size > kMaxPacketSize) {
    platform::RaiseError(platform::kBadFileMode, "packet refused: larger than any packet can be");
  }
  bytes.resize(static_cast<std::size_t>(size));
  file.ReadAt(0, bytes);
}

std::string DisplayTime(std::string_view time) {
  return std::string(time.substr(0, 4)) + "-" + std::string(time.substr(4, 2)) + "-" +
         std::string(time.substr(6, 2)) + " " + std::string(time.substr(8, 2)) + ":" +
         std::string(time.substr(10, 2)) + ":" + std::string(time.substr(12, 2));
}

// Checks that need this BBS: a packet of its own, or dated beyond tomorrow by this clock.
void CheckPacketForHere(const LeaguePacket& packet, const std::string& bbs, const Now& now) {
  if (BbsKey(packet.Bbs) == BbsKey(bbs)) {
    platform::RaiseError(platform::kBadFileMode,
                         "packet refused: it claims to come from this BBS (" + packet.Bbs + ")");
  }
  if (PacketTimeSeconds(packet.Time).value_or(0) - now.Seconds > kMostSecondsAhead) {
    platform::RaiseError(platform::kBadFileMode,
                         "packet refused: made " + DisplayTime(packet.Time) +
                             ", more than a day ahead of this BBS's clock (" +
                             DisplayTime(now.Time) + "): the clock of " + packet.Bbs + " is wrong");
  }
}

struct Arrived {
  std::string File;
  LeaguePacket Packet;
};

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Describe(const Arrived& arrived, PacketFate fate,
                     const std::map<std::string, PacketMark>& newest, std::size_t stored,
                     std::size_t known) {
  const LeaguePacket& packet = arrived.Packet;
  std::string line = arrived.File + ": " + packet.Bbs + ", packet " +
                     std::to_string(packet.Sequence) + " of " + DisplayTime(packet.Time) + ": ";
  switch (fate) {
    case PacketFate::kTaken:
      line += Plural(packet.Entries.size(), "standings entry", "standings entries") + " taken; " +
              Plural(stored, "note", "notes") + " stored";
      if (known > 0) line += ", " + Plural(known, "note", "notes") + " stored before";
      break;
    case PacketFate::kAlreadyTaken:
      line += "already taken";
      break;
    case PacketFate::kOlder: {
      line += "older than the packet taken";
      if (const auto taken = newest.find(BbsKey(packet.Bbs)); taken != newest.end()) {
        line += " (" + std::to_string(taken->second.Sequence) + " of " +
                DisplayTime(taken->second.Time) + ")";
      }
      line += ": its entries and notes are not used";
      break;
    }
    case PacketFate::kNoRoom:
      break;
  }
  return line;
}

// Merges one batch of packets: standings, notes, top ten, state, in that order.
void MergeBatch(std::vector<Arrived>& batch, const std::string& bbs, const Now& now,
                LockedFile& stateFile, LeagueState& state, ImportReport& report) {
  if (batch.empty()) return;
  const std::string here = BbsKey(bbs);
  std::vector<PacketMark> marks;
  for (const Arrived& arrived : batch) marks.push_back(arrived.Packet.Mark());
  std::vector<PacketFate> fates = ChoosePackets(marks, state.Newest);

  // What this BBS's packets were, as the others have taken them: the next packet is newer.
  for (const Arrived& arrived : batch) {
    for (const PacketMark& echo : arrived.Packet.Echoes) {
      if (BbsKey(echo.Bbs) == here && echo.NewerThan(state.Exported) &&
          PacketTimeSeconds(echo.Time).value_or(0) - now.Seconds <= kMostSecondsAhead) {
        state.Exported = {echo.Time, echo.Sequence, ""};
      }
    }
  }

  // Standings, in one hold of MARLO.ISC.
  std::vector<LeaguePacket> packets;
  packets.reserve(batch.size());
  for (Arrived& arrived : batch) packets.push_back(std::move(arrived.Packet));
  StandingsMerge merged;
  std::optional<std::string> topTen;
  records::ChangeInterBbsContent([&](records::InterBbsContent& content) {
    const std::string monthBefore = content.Header.LeagueMonth;
    merged = MergeStandings(content, packets, fates, bbs, now.YearMonth, state.Month);
    const bool changed = std::find(fates.begin(), fates.end(), PacketFate::kTaken) != fates.end() ||
                         monthBefore != content.Header.LeagueMonth || merged.EntriesRemoved > 0;
    if (changed) topTen = TopTenText(content.Entries);
    return changed;
  });

  // Notes, in one pass under one hold of MARLO.MSG.
  std::vector<IncomingNote> incoming;
  std::size_t arriving = 0;
  for (const LeaguePacket& packet : packets) arriving += packet.Notes.size();
  incoming.reserve(arriving);
  std::map<std::string, std::set<std::string>> acks;
  for (std::size_t k = 0; k < packets.size(); ++k) {
    if (fates[k] == PacketFate::kNoRoom) continue;
    const std::string from = BbsKey(packets[k].Bbs);
    for (const NoteAck& ack : packets[k].Acks) {
      if (BbsKey(ack.FromBbs) == here) acks[from].insert(ack.NoteId);
    }
    if (fates[k] != PacketFate::kTaken) continue;
    for (messages::MessageRecord& note : packets[k].Notes) {
      if (BbsKey(note.ToBbs) == here) incoming.push_back({from, std::move(note)});
    }
  }
  NoteDelivery delivery;
  if (!incoming.empty() || !acks.empty() || platform::FileExists(messages::kMessageFileName)) {
    delivery = DeliverNotes(bbs, incoming, acks, state.Seen, now.Day);
  }

  if (topTen) platform::ReplaceFile(kTopTenFileName, *topTen);

  // The state: the packets taken, the notes to acknowledge, those no longer to.
  const PacketMark after = AckAfter(state);
  std::map<std::string, std::size_t> stored;
  std::map<std::string, std::size_t> known;
  std::map<NoteKey, int> sentDays;
  for (const IncomingNote& in : incoming) {
    sentDays[{in.SenderKey, in.Note.Reserved}] = NoteDateDay(in.Note.SentDate).value_or(now.Day);
  }
  std::map<std::string, std::string> senderNames;
  for (const LeaguePacket& packet : packets) senderNames[BbsKey(packet.Bbs)] = packet.Bbs;
  for (const auto& [list, count] :
       {std::pair{&delivery.Stored, &stored}, {&delivery.Known, &known}}) {
    for (const NoteKey& key : *list) {
      ++(*count)[key.first];
      state.Seen.try_emplace(key, SeenNote{sentDays[key], after, senderNames[key.first]});
    }
  }
  for (std::size_t k = 0; k < packets.size(); ++k) {
    if (fates[k] == PacketFate::kNoRoom) continue;
    const std::string from = BbsKey(packets[k].Bbs);
    if (fates[k] == PacketFate::kTaken) state.Newest[from] = packets[k].Mark();
    for (const PacketMark& echo : packets[k].Echoes) {
      if (BbsKey(echo.Bbs) != here) continue;
      std::erase_if(state.Seen, [&](const auto& entry) {
        return entry.first.first == from && echo.NewerThan(entry.second.After);
      });
    }
  }
  // A note older than any a receiver takes is no longer sent: its acknowledgement is owed no more.
  std::erase_if(state.Seen, [&](const auto& entry) {
    return now.Day - entry.second.SentDay > kNoteMaxAgeDays + 1;
  });
  state.Month.clear();  // the month is in MARLO.ISC's header now
  WriteState(stateFile, state);

  for (std::size_t k = 0; k < packets.size(); ++k) {
    const Arrived arrived{batch[k].File, std::move(packets[k])};
    const std::string from = BbsKey(arrived.Packet.Bbs);
    if (fates[k] == PacketFate::kNoRoom) {
      report.Refused.push_back(arrived.File + ": packet refused: " + arrived.Packet.Bbs +
                               "'s entries would bring MARLO.ISC past " +
                               std::to_string(kMaxLeagueEntries) + " entries");
      continue;
    }
    const bool taken = fates[k] == PacketFate::kTaken;
    report.Lines.push_back(Describe(arrived, fates[k], state.Newest, taken ? stored[from] : 0,
                                    taken ? known[from] : 0));
  }
  if (delivery.AcknowledgedFreed > 0) {
    report.Lines.push_back(Plural(delivery.AcknowledgedFreed, "note", "notes") +
                           " of this BBS delivered and acknowledged: removed from MARLO.MSG");
  }
  for (const std::string& line : delivery.NotStored) report.Lines.push_back("note " + line);
  for (const std::string& line : delivery.Expired) report.Lines.push_back("note " + line);
  if (merged.EntriesRemoved > 0) {
    report.Lines.push_back(std::to_string(merged.EntriesRemoved) +
                           " standings entries of earlier months removed");
  }
  if (merged.PriorWinnerChanged) {
    records::InterBbsContent content = records::ReadInterBbsContent();
    report.Lines.push_back(
        "prior winner: " + std::string(platform::TrimRight(content.Header.PriorWinnerName)) + ", " +
        std::string(platform::TrimRight(content.Header.PriorWinnerBbs)) + ", " +
        ScoreText(content.Header.PriorWinnerScore));
  }
  batch.clear();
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

ExportReport ExportPacket(const std::string& directory, const DoorSetup& setup) {
  const std::string bbs = PacketBbsName(setup);
  const std::string folder = directory.empty() ? std::string(".") : directory;
  MakeDirectory(folder);
  ExportReport report;
  bool made = false;
  const SigningKey key = LoadSigningKey(&made);
  const LeagueMember self{bbs, key.Public()};
  if (made) {
    report.Lines.push_back("made this BBS's league key in " + std::string(kKeyFileName) +
                           "; hand this line to the league: " + MemberLine(self));
  }
  const std::vector<LeagueMember> members = ReadMembers();
  if (const LeagueMember* listed = FindMember(members, bbs);
      listed != nullptr && listed->Key != key.Public()) {
    report.Lines.push_back(
        "warning: " + std::string(kMembersFileName) + " holds another key for " + bbs + " than " +
        kKeyFileName +
        ": members that hold it refuse this packet. This BBS's line: " + MemberLine(self));
  }

  LockedFile stateFile = OpenLocked(kLeagueStateFileName, LockKind::Exclusive);
  LeagueState state = ReadState(stateFile);
  if (setup.Game.InterBbsActive != 0) RefreshOwnEntries(setup);
  const Now now = ClockNowForLeague();
  const PacketMark mark = NextMark(state.Exported, now);

  LeaguePacket packet;
  packet.Bbs = bbs;
  packet.Time = mark.Time;
  packet.Sequence = mark.Sequence;
  packet.Entries = OwnEntries(bbs, report.Lines);
  OutgoingNotes notes =
      TakeOutgoingNotes(bbs, now.Day, PacketTimeDay(packet.Time).value_or(now.Day));
  packet.Notes = std::move(notes.Packet);
  for (const std::string& line : notes.Dropped) report.Lines.push_back("note " + line);
  for (const auto& [noteKey, seen] : state.Seen) {
    if (packet.Acks.size() == static_cast<std::size_t>(kMaxPacketAcks)) break;
    packet.Acks.push_back({seen.FromBbs, noteKey.second});
  }
  for (const auto& [bbsKey, newest] : state.Newest) {
    if (packet.Echoes.size() == static_cast<std::size_t>(kMaxPacketEchoes)) break;
    packet.Echoes.push_back(newest);
  }

  const std::vector<Byte> bytes = EncodePacket(packet, key);
  report.Path = folder + "/" + PacketFileName(bbs, packet.Sequence);
  platform::ReplaceFile(report.Path, platform::TextOf(bytes));

  state.Exported = {packet.Time, packet.Sequence, ""};
  WriteState(stateFile, state);
  report.Lines.insert(report.Lines.begin(),
                      Plural(packet.Entries.size(), "standings entry", "standings entries") + ", " +
                          Plural(packet.Notes.size(), "note", "notes") + " (" +
                          std::to_string(notes.Waiting) + " waiting for acknowledgement), " +
                          Plural(packet.Acks.size(), "acknowledgement", "acknowledgements"));
  return report;
}

ImportReport ImportPackets(const std::vector<std::string>& files, const DoorSetup& setup) {
  const std::string bbs = PacketBbsName(setup);
  const std::vector<LeagueMember> members = ReadMembers();
  ImportReport report;
  LockedFile stateFile = OpenLocked(kLeagueStateFileName, LockKind::Exclusive);
  LeagueState state = ReadState(stateFile);
  const Now now = ClockNowForLeague();

  std::vector<Arrived> batch;
  std::int64_t batchBytes = 0;
  std::vector<Byte> bytes;
  for (const std::string& file : files) {
    try {
      ReadPacketFile(file, bytes);
      LeaguePacket packet = OpenPacket(bytes, members);
      CheckPacketForHere(packet, bbs, now);
      if (batchBytes + static_cast<std::int64_t>(bytes.size()) > kMostBytesAtOnce) {
        MergeBatch(batch, bbs, now, stateFile, state, report);
        batchBytes = 0;
      }
      batchBytes += static_cast<std::int64_t>(bytes.size());
      batch.push_back({file, std::move(packet)});
    } catch (const platform::DoorError& error) {
      // A packet that is not one is refused; a file that cannot be read is a failure of its own.
      if (error.Number() == platform::kBadFileMode) {
        // A file that is no regular file is refused with its name already in the reason.
        const std::string& reason = error.Detail();
        report.Refused.push_back(reason.starts_with(file + ": ") ? reason : file + ": " + reason);
      } else {
        report.Unreadable.push_back(file + ": " + platform::ErrorText(error.Number()) + " (error " +
                                    std::to_string(error.Number()) + ")");
      }
    }
  }
  MergeBatch(batch, bbs, now, stateFile, state, report);
  return report;
}

}  // namespace marlo::sysop
