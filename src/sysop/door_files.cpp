#include "sysop/door_files.h"

#include <cerrno>
#include <cstdio>

#include "messages/store/message_file.h"
#include "messages/store/waiting_messages.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "records/hall_of_fame.h"
#include "records/interbbs_file.h"
#include "records/player_record_rules.h"
#include "sysop/locked_file.h"

namespace marlo::sysop {
namespace {

using platform::Byte;
using platform::LockKind;

std::vector<Byte> EncodePlayers(std::span<const records::PlayerRecord> players) {
  std::vector<Byte> bytes;
  bytes.reserve(players.size() * records::kPlayerRecordSize);
  for (const records::PlayerRecord& p : players) {
    const records::PlayerRecordBytes record = records::EncodePlayerRecord(p);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// The door's limits hold here too: a file beyond them is refused before it is read.
std::vector<records::PlayerRecord> ReadPlayers(const platform::File& file) {
  platform::RecordCountWithin(file, records::kPlayerRecordSize, records::kMostPlayerRecords,
                              "players");
  const std::vector<Byte> bytes = ReadAllBytes(file);
  return records::DecodePlayerRecords(bytes);
}

}  // namespace

std::vector<NumberedNote> DecodeNotes(std::span<const Byte> bytes) {
  std::vector<NumberedNote> notes;
  for (std::size_t at = 0; at + messages::kMessageRecordSize <= bytes.size();
       at += messages::kMessageRecordSize) {
    notes.push_back(
        {static_cast<std::int64_t>(at / messages::kMessageRecordSize) + 1,
         messages::DecodeMessageRecord(bytes.subspan(at).first<messages::kMessageRecordSize>())});
  }
  return notes;
}

std::vector<records::PlayerRecord> ReadPlayers() {
  if (!platform::FileExists(records::kPlayerFileName)) return {};
  const LockedFile file = OpenLocked(records::kPlayerFileName, LockKind::Shared);
  return ReadPlayers(file.File);
}

int SetPlayerScore(std::string_view name, double score) {
  if (!platform::FileExists(records::kPlayerFileName)) return 0;
  LockedFile file = OpenLocked(records::kPlayerFileName, LockKind::Exclusive);
  std::vector<records::PlayerRecord> players = ReadPlayers(file.File);
  int changed = 0;
  for (std::size_t r = 0; r < players.size(); ++r) {
    if (!records::IsPlayersRecord(players[r], name)) continue;
    players[r].Score = score;
    platform::WriteRecord(file.File, static_cast<std::int64_t>(r) + 1,
                          records::EncodePlayerRecord(players[r]));
    ++changed;
  }
  return changed;
}

int DeletePlayer(std::string_view name) {
  if (!platform::FileExists(records::kPlayerFileName)) return 0;
  LockedFile file = OpenLocked(records::kPlayerFileName, LockKind::Exclusive);
  std::vector<records::PlayerRecord> players = ReadPlayers(file.File);
  const auto removed = std::erase_if(players, [name](const records::PlayerRecord& p) {
    return records::IsPlayersRecord(p, name);
  });
  if (removed > 0) RewriteFile(file.File, EncodePlayers(players));
  return static_cast<int>(removed);
}

std::vector<NumberedNote> ReadNotes() {
  if (!platform::FileExists(messages::kMessageFileName)) return {};
  const LockedFile file = OpenLocked(messages::kMessageFileName, LockKind::Shared);
  return DecodeNotes(ReadAllBytes(file.File));
}

bool DeleteNote(std::int64_t slot) {
  if (!platform::FileExists(messages::kMessageFileName)) return false;
  LockedFile file = OpenLocked(messages::kMessageFileName, LockKind::Exclusive);
  if (slot < 1 || slot > platform::RecordCount(file.File, messages::kMessageRecordSize)) {
    return false;
  }
  messages::WriteNoteRead(file.File, slot);
  return true;
}

int DeleteInterBbsEntries(std::string_view bbsName, std::string_view playerName) {
  if (!platform::FileExists(records::kInterBbsFileName)) return 0;
  std::size_t removed = 0;
  records::ChangeInterBbsContent([&](records::InterBbsContent& content) {
    removed = std::erase_if(content.Entries, [&](const records::InterBbsEntry& e) {
      return records::IsCallersEntry(e, playerName, bbsName);
    });
    return removed > 0;
  });
  return static_cast<int>(removed);
}

std::string KeptPlayerFileName(const platform::ClockTime& now,
                               const std::function<bool(const std::string&)>& exists) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.Year % 10000, now.Month % 100,
                now.Day % 100);
  const std::string name = std::string(records::kPlayerFileName) + "." + date;
  std::string kept = name;
  for (int n = 2; exists(kept); ++n) kept = name + "." + std::to_string(n);
  return kept;
}

MaintenanceReport RunMonthlyMaintenance(const DoorSetup& setup, bool dryRun) {
  MaintenanceReport report;
  if (!platform::FileExists(records::kPlayerFileName)) return report;
  LockedFile file =
      OpenLocked(records::kPlayerFileName, dryRun ? LockKind::Shared : LockKind::Exclusive);
  const std::vector<records::PlayerRecord> players = ReadPlayers(file.File);
  report.PlayerFileThere = true;
  report.Players = players.size();
  if (const records::PlayerRecord* winner = records::MonthWinner(players)) report.Winner = *winner;
  const platform::ClockTime now = platform::ClockNow();
  report.KeptAs =
      KeptPlayerFileName(now, [](const std::string& name) { return platform::FileExists(name); });
  if (dryRun) return report;

  records::ArchiveMonthWinner(players, now.Year, now.Month,
                              {.BbsName = setup.BbsName,
                               .PlainCopyName = setup.Game.PlainHallOfFameCopy,
                               .AnsiCopyName = setup.Game.AnsiHallOfFameCopy,
                               .Length = setup.Game.HallOfFameLength});
  // Put aside rather than deleted: to the nodes the name is gone all the same, and one waiting
  // for the lock opens a new file.
  if (std::rename(file.File.Path().c_str(), report.KeptAs.c_str()) != 0) {
    platform::RaiseSystemError(errno, file.File.Path() + " -> " + report.KeptAs);
  }
  return report;
}

}  // namespace marlo::sysop
