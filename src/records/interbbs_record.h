// Records of the inter-BBS standings file MARLO.ISC: 251 bytes each, numbered from 1. Record 1 is
// the header the outside exchange fills with the previous month's winner; records 2 onward are one
// player of one BBS each. Texts are single-byte, left-aligned and blank-filled; scores 8-byte IEEE
// doubles, little-endian. The areas the door does not use are kept as read, so a rewritten record
// carries back whatever the exchange put there.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_text.h"
#include "platform/record_codec.h"
#include "records/player_record.h"

namespace marlo::records {

inline constexpr std::size_t kInterBbsRecordSize = 251;
inline constexpr char kInterBbsFileName[] = "MARLO.ISC";
// The most records MARLO.ISC may hold, its header included (50,200,000 bytes): the door loads
// every entry for the standings, so a larger file is refused rather than read.
inline constexpr std::int64_t kMostInterBbsRecords = 200000;

using InterBbsRecordBytes = platform::RecordBytes<kInterBbsRecordSize>;

namespace interbbs_header_layout {
inline constexpr platform::RecordField Unused0{0, 22};
inline constexpr platform::RecordField PriorMonth{22, 2};  // "00" in a file the door creates
inline constexpr platform::RecordField PriorWinnerName{24, 25};
inline constexpr platform::RecordField WriterVersion{
    49, 5};  // version of the last door that updated it
inline constexpr platform::RecordField Unused54{54, 6};
inline constexpr platform::RecordField PriorWinnerScore{60, 8};  // double
inline constexpr platform::RecordField Unused68{68, 8};
inline constexpr platform::RecordField PriorWinnerBbs{76, 35};
// "YYYYMM" of the league exchange's last import; zero bytes in a file the door creates. Kept in
// the file it describes, so the month's turn (the prior winner named, old entries removed) and
// the month it was made for are written in one step.
inline constexpr platform::RecordField LeagueMonth{111, 6};
inline constexpr platform::RecordField Unused117{117, 134};
inline constexpr std::array kFields{Unused0,          PriorMonth, PriorWinnerName, WriterVersion,
                                    Unused54,         PriorWinnerScore, Unused68,  PriorWinnerBbs,
                                    LeagueMonth,      Unused117};
static_assert(platform::TilesRecord(kFields, kInterBbsRecordSize));
}  // namespace interbbs_header_layout

namespace interbbs_entry_layout {
inline constexpr platform::RecordField Bbs{0, 35};
inline constexpr platform::RecordField Name{35, 25};
inline constexpr platform::RecordField Score{60, 8};    // double
inline constexpr platform::RecordField GameTag{68, 8};  // "MARLO0" blank-filled
inline constexpr platform::RecordField Date{76, 5};     // "MM-DD" of the last play
inline constexpr platform::RecordField Reserved81{81, 1};
inline constexpr platform::RecordField Location{82, 3};
inline constexpr platform::RecordField Plays{85, 5};  // games this month, right-aligned text
inline constexpr platform::RecordField Reserved90{90, 41};
inline constexpr platform::RecordField Unused131{131, 120};
inline constexpr std::array kFields{Bbs,        Name,     Score, GameTag,    Date,
                                    Reserved81, Location, Plays, Reserved90, Unused131};
static_assert(platform::TilesRecord(kFields, kInterBbsRecordSize));
}  // namespace interbbs_entry_layout

// Record 1. A header built from scratch is the one the door writes when it creates the file.
struct InterBbsHeader {
  std::array<platform::Byte, interbbs_header_layout::Unused0.Width> Unused0{};
  std::string PriorMonth = "00";
  std::string PriorWinnerName = "No Prior Month High Score";
  std::string WriterVersion = std::string(5, ' ');
  std::array<platform::Byte, interbbs_header_layout::Unused54.Width> Unused54{};
  double PriorWinnerScore = 0.0;
  std::array<platform::Byte, interbbs_header_layout::Unused68.Width> Unused68{};
  std::string PriorWinnerBbs = std::string(35, ' ');
  std::string LeagueMonth = std::string(interbbs_header_layout::LeagueMonth.Width, '\0');
  std::array<platform::Byte, interbbs_header_layout::Unused117.Width> Unused117{};
};

// Records 2 onward. An entry built from scratch has the blanks the door writes into a new entry.
// Its texts are held in place at their stored widths, so a file of many entries reads without an
// allocation per entry.
struct InterBbsEntry {
  template <platform::RecordField F>
  using Text = platform::FieldText<F.Width>;
  Text<interbbs_entry_layout::Bbs> Bbs;
  Text<interbbs_entry_layout::Name> Name;
  double Score = 0.0;
  Text<interbbs_entry_layout::GameTag> GameTag = "MARLO0";
  Text<interbbs_entry_layout::Date> Date;
  Text<interbbs_entry_layout::Reserved81> Reserved81;
  Text<interbbs_entry_layout::Location> Location;
  Text<interbbs_entry_layout::Plays> Plays;
  Text<interbbs_entry_layout::Reserved90> Reserved90;
  std::array<platform::Byte, interbbs_entry_layout::Unused131.Width> Unused131{};

  bool operator==(const InterBbsEntry&) const = default;
};

// The whole file: the header and the entries in file order.
struct InterBbsContent {
  InterBbsHeader Header;
  std::vector<InterBbsEntry> Entries;
};

// Texts come back exactly as stored (blanks included); damaged numbers as read.
InterBbsHeader DecodeInterBbsHeader(std::span<const platform::Byte, kInterBbsRecordSize> bytes);
InterBbsEntry DecodeInterBbsEntry(std::span<const platform::Byte, kInterBbsRecordSize> bytes);

// Texts are filled with blanks or cut to their fields.
InterBbsRecordBytes EncodeInterBbsHeader(const InterBbsHeader& header);
InterBbsRecordBytes EncodeInterBbsEntry(const InterBbsEntry& entry);

// The whole records of a file's bytes: a part record at the end is left out, and a file without
// a whole header has the header the door writes into a new file.
InterBbsContent DecodeInterBbsContent(std::span<const platform::Byte> bytes);
std::vector<platform::Byte> EncodeInterBbsContent(const InterBbsContent& content);
// The same into `bytes`, whose memory is used again (a file read whole becomes the file written).
void EncodeInterBbsContent(const InterBbsContent& content, std::vector<platform::Byte>& bytes);

}  // namespace marlo::records
