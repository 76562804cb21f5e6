// MARLO.ISC, the inter-BBS standings file the door shares with the outside exchange that merges
// the copies of several BBSes.
//
// Nodes of one BBS lock the whole file while they work on it: exclusively to copy their players
// in, shared to read the standings. So the search for a player's entry and the append of a new
// one are one step that another node cannot cut into: no player gets two entries and no update
// is lost. The exchange does not take these locks; the door keeps the file's format exactly so
// the exchange can merge it whenever it runs.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/files.h"
#include "records/interbbs_standings.h"
#include "records/player_record.h"
#include "records/stored_players.h"

namespace marlo::records {

// Who copies players into MARLO.ISC: the BBS whose entries they are and the version of the
// program, which the header records as the last writer.
struct InterBbsWriter {
  std::string_view BbsName;
  std::string_view Version;
};

// Copies every player of the player file into MARLO.ISC (created with a fresh header when
// missing; the rules are InterBbsCopy's) and marks the header with the writer's version. Only the
// entries whose bytes change are written back, and the new ones appended. With the notice, the
// screen is cleared and " One Moment Please.... " shown while it works. The door's calls write
// as this BBS and this door (the caller state's BBS name and version).
void UpdateInterBbsFile(bool notice);
// The same from the players already read (the game start has them in hand).
void UpdateInterBbsFile(const StoredPlayers& players);
void UpdateInterBbsFile(const StoredPlayers& players, const InterBbsWriter& writer);
void UpdateInterBbsFile(std::span<const PlayerRecord> players, const InterBbsWriter& writer);

// The whole of MARLO.ISC, read under a shared lock; a missing file raises 53.
InterBbsContent ReadInterBbsContent();

// Changes MARLO.ISC whole within one hold of its exclusive lock: `change` gets the file's content
// (a fresh header when the file is missing or holds less than one) and says whether it changed
// it. A changed content replaces the file in one step, a temporary file renamed over it, so a
// crash, a full disk or a failing disk leaves the file as it was; where no file can be made in
// its folder it is rewritten in place under the same hold. Nodes that open the file after the
// rename see the new one; a node that waited for the lock on the old one opens it again
// (UpdateInterBbsFile) or reads the standings as they were a moment before (the readers).
// Returns what `change` returned.
bool ChangeInterBbsContent(const std::function<bool(InterBbsContent&)>& change);

// Whole records of an open MARLO.ISC, its header included; a file of more than
// kMostInterBbsRecords is refused (error 7) before any of it is read.
std::int64_t InterBbsRecordCount(const platform::File& file);

// Reads MARLO.ISC into Visit().InterBbs and sorts it, highest score first.
void LoadInterBbsStandings();

// The score that comes first in those standings (0 without entries), read from the scores alone:
// the game start's score to beat.
double InterBbsTopScore();

}  // namespace marlo::records
