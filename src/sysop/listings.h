// The listings of marlo-sysop, as tables for the terminal and as JSON: the player file, the
// notes, the inter-BBS standings and the configuration check, from records already read. Dates
// are written as ISO 8601 (iso_dates.h), in the tables as in the JSON. The JSON is an interface:
// each listing is one object with the schema's `version` first, numbers as numbers, a date that
// is not one as null, and the same field names for the same things in every listing (the
// README's schema).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/store/message_record.h"
#include "platform/clock.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "sysop/config_check.h"
#include "sysop/json_writer.h"

namespace marlo::sysop {

// The version of the listings' JSON schema: raised when a field changes its meaning or goes;
// new fields may come without it.
inline constexpr int kJsonSchemaVersion = 1;

struct NumberedNote {
  std::int64_t Slot = 0;  // record number in MARLO.MSG
  messages::MessageRecord Note;
};

std::string PlayersText(std::span<const records::PlayerRecord> players,
                        const platform::ClockTime& today);
std::string PlayersJson(std::span<const records::PlayerRecord> players,
                        const platform::ClockTime& today);

std::string NotesText(std::span<const NumberedNote> notes);
std::string NotesJson(std::span<const NumberedNote> notes);

// The entries in standings order (sorted already); no header when the file is not there.
std::string InterBbsText(const records::InterBbsHeader* header,
                         std::span<const records::InterBbsEntry> entries,
                         const platform::ClockTime& today);
std::string InterBbsJson(const records::InterBbsHeader* header,
                         std::span<const records::InterBbsEntry> entries,
                         const platform::ClockTime& today);

// The interbbs listing's objects, for the other JSON of the same schema (the web page's): the
// header's prior winner, and an entry with its place in the standings.
void PriorWinnerJson(JsonWriter& json, const records::InterBbsHeader& header,
                     const platform::ClockTime& today);
void InterBbsEntryJson(JsonWriter& json, const records::InterBbsEntry& entry, std::int64_t place,
                       const platform::ClockTime& today);
// A whole number as the files store it (digits, blanks around them) as a JSON number; null when
// the field holds none.
JsonWriter& StoredWholeNumberJson(JsonWriter& json, std::string_view stored);
// An ISO 8601 date or month (iso_dates.h) as a JSON string; null for one that could not be read
// (an empty text).
JsonWriter& IsoDateJson(JsonWriter& json, const std::string& iso);

// The league's members (MARLO.LGM): each BBS and its public key, as `ed25519:` text.
struct MemberRow {
  std::string Bbs;
  std::string Key;
};
std::string MembersText(std::span<const MemberRow> members);
std::string MembersJson(std::span<const MemberRow> members);

std::string ConfigCheckText(const ConfigCheck& check);
std::string ConfigCheckJson(const ConfigCheck& check);

// A score as a whole number when it is one ("1234"), else its shortest exact form.
std::string ScoreText(double score);

}  // namespace marlo::sysop
