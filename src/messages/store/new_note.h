// A new note as the door writes it into MARLO.MSG.
#pragma once

#include <string>
#include <string_view>

#include "messages/store/message_record.h"

namespace marlo::messages {

struct NoteHeader {
  std::string ToName{};          // the recipient's player name, upper case
  std::string ToBbs{};           // the recipient's BBS
  std::string Subject{};         // upper case
  std::string FromPlayerName{};  // the sender's 30-character player key
  std::string FromBbs{};         // this BBS
  std::string SentDate{};        // MM-DD-YYYY
};

// "MM-DD-YYYY" with leading zeros.
std::string NoteDate(int year, int month, int day);

// A live note: the header's fields, the body laid into its first seven text lines, the rest of
// the record blank, and the check sum.
MessageRecord NewNote(const NoteHeader& header, std::string_view body);

}  // namespace marlo::messages
