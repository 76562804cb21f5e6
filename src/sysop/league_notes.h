// The league's notes in MARLO.MSG, each pass one read of the file in pieces under one hold of its
// exclusive lock, with the door's record format unchanged:
//
// - A note a caller here writes to a player of another BBS stays in MARLO.MSG, live, until that
//   BBS acknowledges it (the door shows a note only to a player of the BBS it is addressed to, so
//   it waits unseen). The export gives it its identity the first time (league_note_id.h) and puts
//   it into every packet until then, the oldest first.
// - The import stores each note addressed here once: a note whose identity MARLO.MSG already
//   holds (live or read) or the league state remembers is not stored again. It frees the notes of
//   this BBS that their receivers acknowledge.
// - Limits: a packet carries at most kMaxPacketNotes notes; here at most kMaxNotesPerPlayer
//   unread league notes wait for one player, kMaxNotesPerSender from one BBS and kMaxLeagueNotes
//   in all. A note over a limit is not stored and not acknowledged: it is reported, and its
//   sender keeps it and sends it again until there is room or it is too old. A note older than
//   kNoteMaxAgeDays days (by the date it was written) is no longer sent, taken or kept unread:
//   each such note is reported where it goes.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messages/store/message_record.h"
#include "sysop/league_note_id.h"
#include "sysop/league_state.h"

namespace marlo::sysop {

inline constexpr int kNoteMaxAgeDays = 90;
inline constexpr std::size_t kMaxNotesPerPlayer = 20;
inline constexpr std::size_t kMaxNotesPerSender = 1000;
inline constexpr std::size_t kMaxLeagueNotes = 20000;

struct OutgoingNotes {
  std::vector<messages::MessageRecord> Packet;  // the oldest waiting notes, at most a packet's
  std::size_t Waiting = 0;                      // waiting notes in all
  std::vector<std::string> Dropped;             // notes that went, each with why
};

// The export's pass: this BBS's notes to other BBSes, each given its identity when it has none
// (written into MARLO.MSG before anything is sent); those older than kNoteMaxAgeDays, or that
// no receiver would take, are freed and reported. `today` and `packetDay` are day numbers.
OutgoingNotes TakeOutgoingNotes(std::string_view thisBbs, int today, int packetDay);

struct IncomingNote {
  std::string SenderKey;  // BbsKey of the packet's BBS
  messages::MessageRecord Note;
};

struct NoteDelivery {
  std::vector<NoteKey> Stored;         // stored now
  std::vector<NoteKey> Known;          // stored before: acknowledged again
  std::vector<std::string> NotStored;  // over a limit or too old, each with why
  std::size_t AcknowledgedFreed = 0;   // this BBS's notes its receivers acknowledged
  std::vector<std::string> Expired;    // unread league notes past the age, freed
};

// The import's pass. `incoming` are notes addressed to this BBS from the packets taken; `acks`
// the identities of this BBS's notes acknowledged, by the acknowledging BBS (BbsKey); `seen` the
// notes the league state remembers storing.
NoteDelivery DeliverNotes(std::string_view thisBbs, std::span<const IncomingNote> incoming,
                          const std::map<std::string, std::set<std::string>>& acks,
                          const std::map<NoteKey, SeenNote>& seen, int today);

}  // namespace marlo::sysop
