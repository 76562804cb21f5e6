#include "messages/store/waiting_messages.h"

#include <algorithm>
#include <limits>

#include "door/output.h"
#include "door/partial_record_log.h"
#include "messages/store/message_file.h"
#include "messages/store/message_record.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "session/show_text.h"

namespace marlo::messages {

std::int16_t CountWaitingMessages(std::string_view playerName, std::string_view bbsName) {
  door::ClearToEol(22, 1, 0);
  session::ShowCentred("Checking For Messages.....", 15, 22);
  platform::File file(kMessageFileName, platform::FileAccess::ReadWriteCreate);
  // Held while reading so a note another node is writing is never counted half-written.
  const platform::FileLock lock =
      platform::FileLock::Acquire(file, platform::kWholeFile, platform::LockKind::Shared);
  door::LogPartialRecord(file, kMessageRecordSize);
  // A part of the file at a time: the door's memory does not grow with the file.
  int count = 0;
  ForEachNoteBlock(file, [&](std::int64_t, std::span<const platform::Byte> block) {
    count += CountNotesFor(block, playerName, bbsName);
  });
  return static_cast<std::int16_t>(std::min<int>(count, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace marlo::messages
