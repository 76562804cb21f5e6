/*
 * Reads and rewrites MARLO.MSG for the league's export and import. TakeOutgoingNotes walks the
 * live notes addressed to other BBSes. It gives each one an identity when it has none, frees those
 * too old or otherwise unsendable, and keeps the oldest kMaxPacketNotes for the packet.
 * DeliverNotes walks every record once to free acknowledged and expired notes, gather reusable
 * slots and count the unread league notes per player, per sender and in all. It then stores each
 * new incoming note in a free slot or after the last record, making it live only once it is wholly
 * written. Both passes work under one exclusive lock and sync the file when anything changed.
 */
#include "sysop/league_notes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "messages/store/message_file.h"
#include "messages/store/waiting_messages.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "sysop/league_calendar.h"
#include "sysop/league_note_id.h"
#include "sysop/league_packet.h"
#include "sysop/locked_file.h"

namespace marlo::sysop {
namespace {

using platform::Byte;
namespace layout = messages::message_record_layout;
using RecordSpan = std::span<const Byte, messages::kMessageRecordSize>;

// The i-th record of a block of whole records; the callers' loops keep i below the block's record
// count, so first<> never runs past its end.
RecordSpan RecordIn(std::span<const Byte> block, std::size_t i) {
  return block.subspan(i * messages::kMessageRecordSize).first<messages::kMessageRecordSize>();
}

// Control characters are blanked before trailing blanks go, so a field ending in control
// characters comes back trimmed too.
std::string Trimmed(std::string_view text) {
  return std::string(platform::TrimRight(platform::BlankControlCharacters(text)));
}

// "JOHN DOE of Board A to MARY MAJOR of Board B, 02-15-1996"
std::string Describe(const messages::MessageRecord& note) {
  return Trimmed(note.FromName) + " of " + Trimmed(note.FromBbs) + " to " + Trimmed(note.ToName) +
         " of " + Trimmed(note.ToBbs) + ", " + Trimmed(note.SentDate);
}

// A date that cannot be read (nullopt) is never too old by this test. With 90 days, a note of day
// 100 is too old on day 191 (91 > 90) but not on day 190.
bool TooOld(std::optional<int> day, int today) { return day && today - *day > kNoteMaxAgeDays; }

// Writes only the reserved bytes of the record in that slot; every other byte of the record is
// left as it is on disk.
void WriteNoteId(platform::File& file, std::int64_t slot, std::string_view id) {
  file.WriteAt(platform::RecordOffset(slot, messages::kMessageRecordSize) + layout::Reserved.Offset,
               platform::BytesOf(id));
}

// A recipient as the limit counts them: the name as stored, whatever its case.
std::string PlayerKey(std::string_view toName) {
  return platform::UpperCase(platform::TrimRight(toName));
}

}  // namespace

OutgoingNotes TakeOutgoingNotes(std::string_view thisBbs, int today, int packetDay) {
  OutgoingNotes out;
  // With no MARLO.MSG there is nothing waiting: the result is empty and the file is not created.
  if (!platform::FileExists(messages::kMessageFileName)) return out;
  LockedFile msg = OpenLocked(messages::kMessageFileName, platform::LockKind::Exclusive);
  const std::string here = BbsKey(thisBbs);
  // Each outgoing note carries this BBS's name, fitted to the field, in its FromBbs. The change is
  // made only to the decoded copy and is never written back.
  const std::string fromBbs = platform::FitField(thisBbs, layout::FromBbs.Width);

  struct Waiting {
    int Day;
    std::int64_t Slot;
    messages::MessageRecord Note;
  };
  // Orders by sent day, then by slot. Slots are unique, so the order is total, and notes of one
  // day keep their file order.
  const auto older = [](const Waiting& a, const Waiting& b) {
    return a.Day != b.Day ? a.Day < b.Day : a.Slot < b.Slot;
  };
  const auto limit = static_cast<std::size_t>(kMaxPacketNotes);
  std::vector<Waiting> oldest;  // the oldest notes so far, a few more than a packet's
  bool changed = false;
  messages::ForEachNoteBlock(msg.File, [&](std::int64_t first, std::span<const Byte> block) {
    for (std::size_t i = 0; i < block.size() / messages::kMessageRecordSize; ++i) {
      const RecordSpan record = RecordIn(block, i);
      // Only live notes addressed to another BBS are outgoing. Notes for players here, read ones
      // and half-stored ones are left alone.
      if (platform::GetInt16<layout::Status>(record) != messages::kNoteLive ||
          BbsKey(platform::TextView<layout::ToBbs>(record)) == here) {
        continue;
      }
      const std::int64_t slot = first + static_cast<std::int64_t>(i);
      messages::MessageRecord note = messages::DecodeMessageRecord(record);
      note.FromBbs = fromBbs;
      const std::optional<int> day = NoteDateDay(note.SentDate);
      // Age is checked before an identity is given, so an expired note is freed without ever
      // getting one.
      std::string problem =
          TooOld(day, today) ? "not acknowledged within " + std::to_string(kNoteMaxAgeDays) + " days"
                             : "";
      // The identity is written into the file at once, so each later packet sends this note under
      // the same identity.
      if (problem.empty() && !IsNoteId(note.Reserved)) {
        note.Reserved = NewNoteId();
        WriteNoteId(msg.File, slot, note.Reserved);
        changed = true;
      }
      // NoteProblem rejects a note without an identity or a readable date. A note that passes here
      // therefore has a value in *day below.
      if (problem.empty()) problem = NoteProblem(note, thisBbs, packetDay);
      if (!problem.empty()) {
        // Marking the note read takes it out of the live notes, so later passes neither send nor
        // report it again.
        messages::WriteNoteRead(msg.File, slot);
        changed = true;
        out.Dropped.push_back(Describe(note) + ": " + problem);
        continue;
      }
      ++out.Waiting;
      oldest.push_back({*day, slot, std::move(note)});
      // Once 2 × limit notes are held, nth_element keeps the limit oldest and drops the rest, so
      // memory stays bounded however many notes wait. With a limit of 1000, the 2000th note cuts
      // the list back to 1000. Waiting still counts them all.
      if (oldest.size() >= 2 * limit) {
        std::nth_element(oldest.begin(), oldest.begin() + static_cast<std::ptrdiff_t>(limit),
                         oldest.end(), older);
        oldest.resize(limit);
      }
    }
  });
  // The identities are on the disk before any packet names them.
  if (changed) SyncFile(msg.File);
  // Up to 2 × limit - 1 notes can remain, so a full sort and a final cut leave the limit oldest in
  // order.
  std::sort(oldest.begin(), oldest.end(), older);
  if (oldest.size() > limit) oldest.resize(limit);
  for (Waiting& waiting : oldest) out.Packet.push_back(std::move(waiting.Note));
  return out;
}

NoteDelivery DeliverNotes(std::string_view thisBbs, std::span<const IncomingNote> incoming,
                          const std::map<std::string, std::set<std::string>>& acks,
                          const std::map<NoteKey, SeenNote>& seen, int today) {
  NoteDelivery delivery;
  LockedFile msg = OpenLocked(messages::kMessageFileName, platform::LockKind::Exclusive);
  const std::string here = BbsKey(thisBbs);
  // The count of whole records before this pass appends any. Appended records take slot numbers
  // from records + 1.
  const std::int64_t records = platform::RecordCount(msg.File, messages::kMessageRecordSize);

  std::vector<std::int64_t> freeSlots;
  std::set<NoteKey> present;
  std::map<std::string, std::size_t> perPlayer;
  std::map<std::string, std::size_t> perSender;
  std::size_t waiting = 0;
  bool changed = false;
  // Frees a live note on disk; its slot may then take an incoming note in this same pass.
  const auto freeSlot = [&](std::int64_t slot) {
    messages::WriteNoteRead(msg.File, slot);
    freeSlots.push_back(slot);
    changed = true;
  };
  messages::ForEachNoteBlock(msg.File, [&](std::int64_t first, std::span<const Byte> block) {
    for (std::size_t i = 0; i < block.size() / messages::kMessageRecordSize; ++i) {
      const RecordSpan record = RecordIn(block, i);
      const std::int64_t slot = first + static_cast<std::int64_t>(i);
      const std::int16_t status = platform::GetInt16<layout::Status>(record);
      const bool live = status == messages::kNoteLive;
      const std::optional<std::string> id = NoteIdOf(record);
      // A record with no identity is not a league note and stays if live. A being-stored record is
      // never live, so its slot is reused, dropping what an interrupted pass left half-written.
      if (!id || status == messages::kNoteBeingStored) {
        if (!live) freeSlots.push_back(slot);
        continue;
      }
      const std::string to = BbsKey(platform::TextView<layout::ToBbs>(record));
      const std::string from = BbsKey(platform::TextView<layout::FromBbs>(record));
      // For an outgoing note, the acknowledgements are looked up by its receiving BBS, which is
      // the BBS that sends them.
      if (to != here) {  // a note of this BBS on its way
        const auto acked = acks.find(to);
        if (!live) {
          freeSlots.push_back(slot);
        } else if (acked != acks.end() && acked->second.contains(*id)) {
          freeSlot(slot);
          ++delivery.AcknowledgedFreed;
        }
        continue;
      }
      // Read notes count as present too, so a note already read here is not stored again when its
      // sender resends it.
      present.insert({from, *id});  // a note that came through the league, read or not
      if (!live) {
        freeSlots.push_back(slot);
      } else if (TooOld(NoteDateDay(platform::TextView<layout::SentDate>(record)), today)) {
        delivery.Expired.push_back(Describe(messages::DecodeMessageRecord(record)) +
                                   ": unread after " + std::to_string(kNoteMaxAgeDays) + " days");
        freeSlot(slot);
      } else {
        // Only live, unexpired notes count toward the limits that incoming notes are checked
        // against.
        ++perPlayer[PlayerKey(platform::TextView<layout::ToName>(record))];
        ++perSender[from];
        ++waiting;
      }
    }
  });

  // Each note is written whole while its status says it is being stored, then made live: a
  // process killed in the middle leaves a free slot, never a torn note.
  std::size_t nextFree = 0;
  std::vector<std::int64_t> storedSlots;
  std::vector<Byte> appended;
  for (const IncomingNote& in : incoming) {
    const NoteKey key{in.SenderKey, in.Note.Reserved};
    // A note already in the file, one remembered by the league state, or a second copy in this
    // same batch (present grows at each store) is not stored again. It is listed so that it is
    // acknowledged.
    if (present.contains(key) || seen.contains(key)) {
      delivery.Known.push_back(key);
      continue;
    }
    const std::string player = PlayerKey(in.Note.ToName);
    std::string over;
    // The checks run in this order and only the first failing one is reported: age, then per
    // player, per sender, and in all.
    if (TooOld(NoteDateDay(in.Note.SentDate), today)) {
      over = "older than " + std::to_string(kNoteMaxAgeDays) + " days";
    } else if (perPlayer[player] >= kMaxNotesPerPlayer) {
      over = std::to_string(kMaxNotesPerPlayer) + " unread notes wait for " +
             Trimmed(in.Note.ToName) + " already";
    } else if (perSender[in.SenderKey] >= kMaxNotesPerSender) {
      over = std::to_string(kMaxNotesPerSender) + " unread notes from " +
             Trimmed(in.Note.FromBbs) + " wait already";
    } else if (waiting >= kMaxLeagueNotes) {
      over = std::to_string(kMaxLeagueNotes) + " unread league notes wait already";
    }
    if (!over.empty()) {
      delivery.NotStored.push_back(Describe(in.Note) + ": not stored, " + over);
      continue;
    }
    messages::MessageRecordBytes bytes = messages::EncodeMessageRecord(in.Note);
    // Stored under this BBS's name exactly as the door compares it.
    platform::SetText<layout::ToBbs>(bytes, thisBbs);
    platform::SetInt16<layout::Status>(bytes, messages::kNoteBeingStored);
    // Free slots are used up first. Every record appended afterwards therefore follows all reused
    // slots in storedSlots.
    if (nextFree < freeSlots.size()) {
      storedSlots.push_back(freeSlots[nextFree++]);
      platform::WriteRecord(msg.File, storedSlots.back(), bytes);
    } else {
      // For example, with 10 records, the first two appended notes take slots 11 and 12.
      storedSlots.push_back(records + 1 +
                            static_cast<std::int64_t>(appended.size() / messages::kMessageRecordSize));
      appended.insert(appended.end(), bytes.begin(), bytes.end());
    }
    changed = true;
    present.insert(key);
    ++perPlayer[player];
    ++perSender[in.SenderKey];
    ++waiting;
    delivery.Stored.push_back(key);
  }
  // New records after the last whole one, in one write (over a cut record, as the door does).
  const std::int64_t appendedAt = platform::RecordOffset(records + 1, messages::kMessageRecordSize);
  // The appended records first go to disk still marked as being stored.
  if (!appended.empty()) msg.File.WriteAt(appendedAt, appended);
  if (!storedSlots.empty()) {
    // The sync puts every stored record wholly on disk before any status is changed to live.
    SyncFile(msg.File);
    std::array<Byte, layout::Status.Width> live{};
    platform::WriteInt16Le(live, messages::kNoteLive);
    for (const std::int64_t slot : storedSlots) {
      if (slot > records) break;  // the appended ones follow the reused slots
      msg.File.WriteAt(platform::RecordOffset(slot, messages::kMessageRecordSize), live);
    }
    // The appended records made live in one write rather than one for each.
    for (std::size_t at = 0; at < appended.size(); at += messages::kMessageRecordSize) {
      // Each appended record's status is set to live in the buffer, and the whole block is
      // rewritten in a single write.
      std::copy(live.begin(), live.end(), appended.begin() + static_cast<std::ptrdiff_t>(at) +
                                              layout::Status.Offset);
    }
    if (!appended.empty()) msg.File.WriteAt(appendedAt, appended);
  }
  // Covers the live statuses and any freed notes; when nothing was stored, only the frees.
  if (changed) SyncFile(msg.File);
  return delivery;
}

}  // namespace marlo::sysop
