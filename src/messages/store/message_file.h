// MARLO.MSG opened for the message centre's work: reading the notes one by one, marking a note
// read, and saving a new note.
//
// Several nodes share the file. Each step holds a lock on the whole file while it is at work and
// lets go before the door waits for the caller: a shared lock to read a record, so a note another
// node is writing is never seen half-written; an exclusive one to change the file. Choosing the
// slot for a new note and writing it there are one locked step, so two nodes saving at the same
// moment never choose the same slot and neither note is lost.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "messages/store/message_record.h"
#include "platform/files.h"

namespace marlo::messages {

class MessageFile {
 public:
  // Opens MARLO.MSG in the working directory, created empty when missing.
  MessageFile();

  // Whole records in the file at this moment.
  std::int64_t RecordCount() const;

  // Record `number` of 1..RecordCount().
  MessageRecordBytes ReadNote(std::int64_t number) const;

  // Marks record `number` read. When the record no longer holds the note that was read as
  // `shown` (another node changed it meanwhile), it is left as it is.
  void MarkRead(std::int64_t number, const MessageRecordBytes& shown);

  // Writes the note into the first free slot (FirstFreeSlot) and returns that record's number.
  std::int64_t Save(const MessageRecord& note);

 private:
  std::int64_t FreeSlot() const;

  platform::File file_;
};

// How many records a pass over the file reads at a time.
inline constexpr std::int64_t kNotesAtATime = 256;

// Calls visit(first, block) for the whole records of an open MARLO.MSG in file order, at most
// kNotesAtATime of them at a time in one buffer: `block` holds whole records, the first of them
// record `first`. A file of any size passes through in that much memory.
template <typename Visitor>
void ForEachNoteBlock(const platform::File& file, Visitor visit) {
  const std::int64_t records = platform::RecordCount(file, kMessageRecordSize);
  std::vector<platform::Byte> buffer(
      static_cast<std::size_t>(std::min(records, kNotesAtATime)) * kMessageRecordSize);
  for (std::int64_t first = 1; first <= records; first += kNotesAtATime) {
    const std::int64_t count = std::min(kNotesAtATime, records - first + 1);
    const std::span<platform::Byte> block(buffer.data(),
                                          static_cast<std::size_t>(count) * kMessageRecordSize);
    file.ReadAt(platform::RecordOffset(first, kMessageRecordSize), block);
    visit(first, std::span<const platform::Byte>(block));
  }
}

// Writes "read" into the status of record `number` of an open MARLO.MSG, touching no other byte;
// the caller holds the file's exclusive lock. A read note's slot is free for the next note.
void WriteNoteRead(platform::File& file, std::int64_t number);

}  // namespace marlo::messages
