#include "messages/centre/recipient.h"

#include "bbs/caller_state.h"
#include "platform/text_field.h"
#include "records/player_file.h"
#include "records/visit_values.h"

namespace marlo::messages {
namespace {

std::optional<std::string> FindLocalRecipient(std::string_view typedName) {
  const records::PlayerFile file(records::PlayerFileAccess::kRead);
  for (const records::PlayerRecord& player : file.ReadAllPlayerRecords()) {
    if (IsRecipientName(player.Name, typedName)) return bbs::Caller().BbsName;
  }
  return std::nullopt;
}

}  // namespace

bool IsRecipientName(std::string_view storedName, std::string_view typedName) {
  return platform::UpperCase(platform::TrimRight(storedName)) == typedName;
}

std::optional<std::string> FindRecipient(std::string_view typedName) {
  return FindLocalRecipient(typedName);
}

}  // namespace marlo::messages
