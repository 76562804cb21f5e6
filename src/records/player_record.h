// A record of the player file MARLO.USR: 133 bytes, numbered from 1, no header. Texts are
// single-byte, left-aligned and blank-filled; integers 16-bit little-endian; the score an 8-byte
// IEEE double, little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/record_codec.h"

namespace marlo::records {

inline constexpr std::size_t kPlayerRecordSize = 133;
inline constexpr char kPlayerFileName[] = "MARLO.USR";
// The most players MARLO.USR may hold (13,300,000 bytes): the door reads the file whole, so a
// larger one is refused rather than read.
inline constexpr std::int32_t kMostPlayerRecords = 100000;

using PlayerRecordBytes = platform::RecordBytes<kPlayerRecordSize>;

namespace player_record_layout {
inline constexpr platform::RecordField CreatedMonth{0, 2};   // "MM", month the record was created
inline constexpr platform::RecordField Name{2, 30};          // the player key, upper case
inline constexpr platform::RecordField Score{32, 8};         // double
inline constexpr platform::RecordField TotalPlays{40, 2};    // int16, games started since created
inline constexpr platform::RecordField LastPlayDate{42, 8};  // "MM-DD-YY" of the last game start
inline constexpr platform::RecordField PlaysToday{50, 2};    // int16, games started on LastPlayDate
inline constexpr platform::RecordField ColourPref{52, 1};    // "Y" colour on, "N" off
inline constexpr platform::RecordField Unused{53, 80};       // carried back as read
inline constexpr std::array kFields{CreatedMonth, Name,       Score,      TotalPlays,
                                    LastPlayDate, PlaysToday, ColourPref, Unused};
static_assert(platform::TilesRecord(kFields, kPlayerRecordSize));
}  // namespace player_record_layout

struct PlayerRecord {
  std::string CreatedMonth = "  ";
  std::string Name = std::string(30, ' ');
  double Score = 0.0;
  std::int16_t TotalPlays = 0;
  std::string LastPlayDate = std::string(8, ' ');
  std::int16_t PlaysToday = 0;
  char ColourPref = 'Y';
  std::array<platform::Byte, player_record_layout::Unused.Width> Unused{};
};

// Texts come back exactly as stored (30 characters of name, blanks included); damaged numbers
// as read.
PlayerRecord DecodePlayerRecord(std::span<const platform::Byte, kPlayerRecordSize> bytes);

// Texts are filled with blanks or cut to their fields.
PlayerRecordBytes EncodePlayerRecord(const PlayerRecord& record);

// The whole records of a player file's bytes, in file order; a part record at the end (a write
// cut short) is left out.
std::vector<PlayerRecord> DecodePlayerRecords(std::span<const platform::Byte> bytes);

}  // namespace marlo::records
