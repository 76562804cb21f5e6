#include "messages/centre/recipient.h"

#include "bbs/caller_state.h"
#include "door/output.h"
#include "messages/centre/note_display.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "records/interbbs_file.h"
#include "records/interbbs_record.h"
#include "records/player_file.h"
#include "records/visit_values.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::messages {
namespace {

std::optional<std::string> FindLocalRecipient(std::string_view typedName) {
  const records::PlayerFile file(records::PlayerFileAccess::kRead);
  for (const records::PlayerRecord& player : file.ReadAllPlayerRecords()) {
    if (IsRecipientName(player.Name, typedName)) return bbs::Caller().BbsName;
  }
  return std::nullopt;
}

// The entries' BBSes of the name; none when there is no MARLO.ISC.
std::vector<std::string> ReadInterBbsRecipients(std::string_view typedName) {
  if (!platform::FileExists(records::kInterBbsFileName)) return {};
  const platform::File file(records::kInterBbsFileName, platform::FileAccess::Read);
  const platform::FileLock lock =
      platform::FileLock::Acquire(file, platform::kWholeFile, platform::LockKind::Shared);
  std::vector<platform::Byte> bytes(static_cast<std::size_t>(records::InterBbsRecordCount(file)) *
                                    records::kInterBbsRecordSize);
  file.ReadAt(0, bytes);
  return InterBbsRecipientBbses(bytes, typedName);
}

// Each player of the name in the standings file is offered in turn until the caller accepts one.
std::optional<std::string> FindInterBbsRecipient(std::string_view typedName) {
  for (const std::string& bbs : ReadInterBbsRecipients(typedName)) {
    door::ClearToEol(1, 1, 0);
    ShowHeaderLine(1, 11, "  To: ", std::string(typedName) + ", " + bbs);
    session::ShowCentred(" Is This Correct? <Y/n>", 15, 12, {.Background = 1});
    const std::string key = session::ReadAnswer();
    door::ClearToEol(12, 1, 0);
    if (key == "Y" || key.empty()) return bbs;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> InterBbsRecipientBbses(std::span<const platform::Byte> fileBytes,
                                                std::string_view typedName) {
  std::vector<std::string> bbses;
  const std::size_t count = fileBytes.size() / records::kInterBbsRecordSize;
  for (std::size_t r = 1; r < count; ++r) {
    const records::InterBbsEntry entry = records::DecodeInterBbsEntry(
        fileBytes.subspan(r * records::kInterBbsRecordSize).first<records::kInterBbsRecordSize>());
    if (IsRecipientName(entry.Name, typedName)) bbses.emplace_back(entry.Bbs);
  }
  return bbses;
}

bool IsRecipientName(std::string_view storedName, std::string_view typedName) {
  return platform::UpperCase(platform::TrimRight(storedName)) == typedName;
}

std::optional<std::string> FindRecipient(std::string_view typedName) {
  if (records::Visit().InterBbsActive != 0) return FindInterBbsRecipient(typedName);
  return FindLocalRecipient(typedName);
}

}  // namespace marlo::messages
