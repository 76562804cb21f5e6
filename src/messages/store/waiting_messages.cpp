#include "messages/store/waiting_messages.h"

#include <vector>

#include "door/output.h"
#include "door/partial_record_log.h"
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
  std::vector<platform::Byte> bytes(
      static_cast<std::size_t>(platform::RecordCount(file, kMessageRecordSize)) *
      kMessageRecordSize);
  file.ReadAt(0, bytes);
  return CountNotesFor(bytes, playerName, bbsName);
}

}  // namespace marlo::messages
