// MARLO.MSG opened for the message centre's work: reading the notes one by one, marking a note
// read, and saving a new note.
//
// Several nodes share the file. Each step holds a lock on the whole file while it is at work and
// lets go before the door waits for the caller: a shared lock to read a record, so a note another
// node is writing is never seen half-written; an exclusive one to change the file. Choosing the
// slot for a new note and writing it there are one locked step, so two nodes saving at the same
// moment never choose the same slot and neither note is lost.
#pragma once

#include <cstdint>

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

// Writes "read" into the status of record `number` of an open MARLO.MSG, touching no other byte;
// the caller holds the file's exclusive lock. A read note's slot is free for the next note.
void WriteNoteRead(platform::File& file, std::int64_t number);

}  // namespace marlo::messages
