// The listings of marlo-sysop, as tables for the terminal and as JSON: the player file, the
// notes and the inter-BBS standings, from records already read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "messages/store/message_record.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "sysop/config_check.h"

namespace marlo::sysop {

struct NumberedNote {
  std::int64_t Slot = 0;  // record number in MARLO.MSG
  messages::MessageRecord Note;
};

std::string PlayersText(std::span<const records::PlayerRecord> players);
std::string PlayersJson(std::span<const records::PlayerRecord> players);

std::string NotesText(std::span<const NumberedNote> notes);
std::string NotesJson(std::span<const NumberedNote> notes);

// The entries in standings order (sorted already).
std::string InterBbsText(const records::InterBbsHeader& header,
                         std::span<const records::InterBbsEntry> entries);
std::string InterBbsJson(const records::InterBbsHeader& header,
                         std::span<const records::InterBbsEntry> entries);

std::string ConfigCheckText(const ConfigCheck& check);
std::string ConfigCheckJson(const ConfigCheck& check);

// A score as a whole number when it is one ("1234"), else its shortest exact form.
std::string ScoreText(double score);

}  // namespace marlo::sysop
