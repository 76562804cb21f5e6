// Each note that travels between BBSes has an identity of its own, given by its sender when the
// note first goes into a packet: "#" and 14 characters of Crockford's base 32 (70 random bits),
// kept in the 15 reserved bytes at the end of the note's MARLO.MSG record, where the door writes
// blanks and never looks. A note is known by its sending BBS and this identity, whatever packet
// carries it, however often, and whatever the sender's packet counter says, so the receiver
// stores it once and its acknowledgement names it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "messages/store/message_record.h"

namespace marlo::sysop {

inline constexpr std::size_t kNoteIdSize = messages::message_record_layout::Reserved.Width;

// A note known by its sending BBS (BbsKey) and its identity.
using NoteKey = std::pair<std::string, std::string>;

bool IsNoteId(std::string_view text);
// A new identity from the system's randomness.
std::string NewNoteId();

// The identity the note carries, if any.
std::optional<std::string> NoteIdOf(std::span<const platform::Byte, messages::kMessageRecordSize> record);

}  // namespace marlo::sysop
