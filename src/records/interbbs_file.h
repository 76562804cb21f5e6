// MARLO.ISC, the inter-BBS standings file the door shares with the outside exchange that merges
// the copies of several BBSes.
//
// Nodes of one BBS lock the whole file while they work on it: exclusively to copy their players
// in, shared to read the standings. So the search for a player's entry and the append of a new
// one are one step that another node cannot cut into: no player gets two entries and no update
// is lost. The exchange does not take these locks; the door keeps the file's format exactly so
// the exchange can merge it whenever it runs.
#pragma once

#include <span>

#include "platform/files.h"
#include "records/interbbs_standings.h"
#include "records/player_record.h"
#include "records/stored_players.h"

namespace marlo::records {

// Copies every player of the player file into MARLO.ISC (created with a fresh header when
// missing; the rules are InterBbsCopy's) and marks the header with this door's version. Only the
// entries whose bytes change are written back, and the new ones appended. With the notice, the
// screen is cleared and " One Moment Please.... " shown while it works.
void UpdateInterBbsFile(bool notice);
// The same from the players already read (the game start has them in hand).
void UpdateInterBbsFile(const StoredPlayers& players);
void UpdateInterBbsFile(std::span<const PlayerRecord> players);

// Whole records of an open MARLO.ISC, its header included; a file of more than
// kMostInterBbsRecords is refused (error 7) before any of it is read.
std::int64_t InterBbsRecordCount(const platform::File& file);

// Reads MARLO.ISC into Visit().InterBbs and sorts it, highest score first.
void LoadInterBbsStandings();

// The score that comes first in those standings (0 without entries), read from the scores alone:
// the game start's score to beat.
double InterBbsTopScore();

}  // namespace marlo::records
