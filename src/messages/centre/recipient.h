// Who a new note can be sent to: a player in this BBS's player file, or, with inter-BBS play, a
// player listed in the inter-BBS standings file at any BBS.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_codec.h"

namespace marlo::messages {

// A stored player name (blank-filled, any case) is the name typed (upper-cased already) when it
// is the same without its trailing blanks and upper-cased.
bool IsRecipientName(std::string_view storedName, std::string_view typedName);

// The BBSes of the entries of MARLO.ISC (records 2 onward of `fileBytes`; a part record at the
// end is not a record) whose player is the name typed, in file order, as the entries hold them.
std::vector<std::string> InterBbsRecipientBbses(std::span<const platform::Byte> fileBytes,
                                                std::string_view typedName);

// The BBS of the recipient `typedName`, or nothing when the recipient is not a current player.
// Locally that is this BBS when the name is in the player file. With inter-BBS play each entry of
// the name in MARLO.ISC is offered in turn (" Is This Correct? <Y/n>") until one is accepted.
std::optional<std::string> FindRecipient(std::string_view typedName);

}  // namespace marlo::messages
