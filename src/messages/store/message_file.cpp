#include "messages/store/message_file.h"

#include <algorithm>
#include <vector>

#include "door/partial_record_log.h"
#include "messages/store/waiting_messages.h"
#include "platform/file_lock.h"

namespace marlo::messages {
namespace {

using platform::FileLock;
using platform::LockKind;

FileLock LockWholeFile(const platform::File& file, LockKind kind) {
  return FileLock::Acquire(file, platform::kWholeFile, kind);
}

}  // namespace

// Cut bytes after the last whole note are left for the next note saved (FreeSlot never finds a
// slot there, so it appends over them).
MessageFile::MessageFile() : file_(kMessageFileName, platform::FileAccess::ReadWriteCreate) {
  door::LogPartialRecord(file_, kMessageRecordSize);
}

std::int64_t MessageFile::RecordCount() const {
  return platform::RecordCount(file_, kMessageRecordSize);
}

MessageRecordBytes MessageFile::ReadNote(std::int64_t number) const {
  const FileLock lock = LockWholeFile(file_, LockKind::Shared);
  MessageRecordBytes bytes{};
  platform::ReadRecord(file_, number, bytes);
  return bytes;
}

void MessageFile::MarkRead(std::int64_t number, const MessageRecordBytes& shown) {
  const FileLock lock = LockWholeFile(file_, LockKind::Exclusive);
  MessageRecordBytes now{};
  platform::ReadRecord(file_, number, now);
  if (now != shown) return;
  WriteNoteRead(file_, number);
}

void WriteNoteRead(platform::File& file, std::int64_t number) {
  std::array<platform::Byte, message_record_layout::Status.Width> status{};
  platform::WriteInt16Le(status, kNoteRead);
  file.WriteAt(
      platform::RecordOffset(number, kMessageRecordSize) + message_record_layout::Status.Offset,
      status);
}

std::int64_t MessageFile::Save(const MessageRecord& note) {
  const FileLock lock = LockWholeFile(file_, LockKind::Exclusive);
  const std::int64_t slot = FreeSlot();
  platform::WriteRecord(file_, slot, EncodeMessageRecord(note));
  return slot;
}

// The slot is looked for a part of the file at a time, so a large file is never read whole.
std::int64_t MessageFile::FreeSlot() const {
  std::int64_t found = 0;
  ForEachNoteBlock(file_, [&](std::int64_t first, std::span<const platform::Byte> block) {
    const std::int64_t slot = FirstFreeSlot(block);
    if (found == 0 && slot <= static_cast<std::int64_t>(block.size() / kMessageRecordSize)) {
      found = first + slot - 1;
    }
  });
  return found != 0 ? found : RecordCount() + 1;
}

}  // namespace marlo::messages
