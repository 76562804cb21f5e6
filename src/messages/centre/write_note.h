// Writing a note: a new one to a player the caller names, or the answer to a note just read.
#pragma once

#include "messages/store/message_file.h"
#include "messages/store/message_record.h"

namespace marlo::messages {

// Asks for the recipient and the subject, then the body; an empty recipient or subject, an
// unknown recipient or Abort leaves without a note.
void WriteNewNote();

// The answer to `answered`: to its sender at the sender's BBS, under its subject, with its text
// shown above the body; saved into `file`.
void WriteReply(MessageFile& file, const MessageRecord& answered);

}  // namespace marlo::messages
