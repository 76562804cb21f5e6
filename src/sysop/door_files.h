// The sysop's work on the door's shared files, each under the lock the door's nodes take for the
// same file, so it may run while nodes play.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "sysop/door_setup.h"
#include "sysop/listings.h"

namespace marlo::sysop {

// MARLO.USR in file order; none when there is no file.
std::vector<records::PlayerRecord> ReadPlayers();
// Sets the score of every record of the player (names compared as the door compares them) and
// returns how many there were. A score must be a whole number of 0 or more.
int SetPlayerScore(std::string_view name, double score);
// Removes every record of the player from MARLO.USR and returns how many there were.
int DeletePlayer(std::string_view name);

// Every record of MARLO.MSG, live notes and free slots; none when there is no file.
std::vector<NumberedNote> ReadNotes();
// Frees the slot of a note (the door treats it as read and reuses it); false when the file has
// no such slot.
bool DeleteNote(std::int64_t slot);

// Removes this BBS's entries of the player from MARLO.ISC (when it exists); returns how many.
int DeleteInterBbsEntries(std::string_view bbsName, std::string_view playerName);

struct MaintenanceReport {
  bool PlayerFileThere = false;
  std::size_t Players = 0;                      // records MARLO.USR held
  std::optional<records::PlayerRecord> Winner;  // the month's, archived in the hall of fame
  std::string KeptAs;                           // the name MARLO.USR was kept under
};

// The monthly reset now, as the first game of a new month runs it: the month's winner archived
// in the hall of fame (with the configuration's name, copies and length, passed as they are),
// then MARLO.USR put aside under a dated name (KeptPlayerFileName), so every player starts the
// month at 0 and the old file stays for the sysop; all in one exclusive hold of the player file,
// so nodes waiting for it open a new one. A dry run reads the file under a shared hold and
// reports what the reset would do, changing nothing.
MaintenanceReport RunMonthlyMaintenance(const DoorSetup& setup, bool dryRun);

// "MARLO.USR.1996-02-15" for the day of `now`; when a file of that name is there already (a
// second reset that day), ".2", ".3" ... after it.
std::string KeptPlayerFileName(const platform::ClockTime& now,
                               const std::function<bool(const std::string&)>& exists);

// The whole records of MARLO.MSG's bytes, numbered from 1.
std::vector<NumberedNote> DecodeNotes(std::span<const platform::Byte> bytes);

}  // namespace marlo::sysop
