#include "messages/store/message_record.h"

#include <vector>

#include <gtest/gtest.h>

namespace marlo::messages {
namespace {

using platform::Byte;

std::vector<Byte> Note(std::int16_t status, std::string_view toName, std::string_view toBbs) {
  namespace layout = message_record_layout;
  std::vector<Byte> record(kMessageRecordSize, ' ');
  std::span<Byte, kMessageRecordSize> r(record.data(), kMessageRecordSize);
  platform::SetInt16<layout::Status>(r, status);
  platform::SetText<layout::ToName>(r, toName);
  platform::SetText<layout::ToBbs>(r, toBbs);
  platform::SetText<layout::FromName>(r, "SOMEONE ELSE");
  return record;
}

TEST(MessageRecordTest, CountsLiveNotesForThePlayerAtThisBbs) {
  const std::string player = "JOHN SMITH                    ";  // 30, as the player key is kept
  struct Case {
    std::int16_t Status;
    const char* ToName;
    const char* ToBbs;
    bool Counted;
  } cases[] = {
      {0, "JOHN SMITH", "Marlo BBS", true},
      {1, "JOHN SMITH", "Marlo BBS", false},  // read: the slot is free
      {0, "JOHN SMITH", "Other BBS", false},  // same name at another BBS
      {0, "John Smith", "Marlo BBS", false},  // names respect case
      {0, "JOHN SMITH", "MARLO BBS", false},  // BBS names respect case
      {0, "JOHN SMITHS", "Marlo BBS", false},
      {2, "JOHN SMITH", "Marlo BBS", false},  // an unknown status is not a live note
  };
  std::vector<Byte> file;
  std::int16_t expected = 0;
  for (const Case& c : cases) {
    std::vector<Byte> note = Note(c.Status, c.ToName, c.ToBbs);
    EXPECT_EQ(NoteIsFor(ReadNoteAddress(std::span<const Byte, kMessageRecordSize>(
                            note.data(), kMessageRecordSize)),
                        player, "Marlo BBS"),
              c.Counted)
        << c.Status << " " << c.ToName << " " << c.ToBbs;
    file.insert(file.end(), note.begin(), note.end());
    expected = static_cast<std::int16_t>(expected + (c.Counted ? 1 : 0));
  }
  EXPECT_EQ(CountNotesFor(file, player, "Marlo BBS"), expected);

  // A part record at the end (a node that died mid-write) is not a note.
  std::vector<Byte> partial = Note(0, "JOHN SMITH", "Marlo BBS");
  file.insert(file.end(), partial.begin(), partial.begin() + 500);
  EXPECT_EQ(CountNotesFor(file, player, "Marlo BBS"), expected);
  EXPECT_EQ(CountNotesFor({}, player, "Marlo BBS"), 0);
}

TEST(MessageRecordTest, LongNamesMatchOnWhatTheNoteHolds) {
  // A note holds 25 characters of the recipient's name and 35 of the BBS's name.
  const std::string longBbs = "The Long Distance Marlo Poker Players BBS";  // 41
  struct Case {
    const char* What;
    std::string Player;
    std::string Bbs;
    std::string ToName;
    std::string ToBbs;
    bool Counted;
  } cases[] = {
      {"a 28-character name", "BARTHOLOMEW ALEXANDER SMYTH   ", "Marlo BBS",
       "BARTHOLOMEW ALEXANDER SMY", "Marlo BBS", true},
      {"a 25-character name", "BARTHOLOMEW ALEXANDER SMY", "Marlo BBS", "BARTHOLOMEW ALEXANDER SMY",
       "Marlo BBS", true},
      {"a shorter name is another player", "BARTHOLOMEW ALEXANDER", "Marlo BBS",
       "BARTHOLOMEW ALEXANDER SMY", "Marlo BBS", false},
      {"a 41-character BBS name", "ANN", longBbs, "ANN", longBbs.substr(0, 35), true},
      {"cut at a blank", "ANN", "The Long Distance Marlo Poker Club  of Ohio", "ANN",
       "The Long Distance Marlo Poker Club", true},
      {"another BBS alike in its first 34", "ANN", longBbs, "ANN", longBbs.substr(0, 34), false},
  };
  for (const Case& c : cases) {
    const std::vector<Byte> note = Note(0, c.ToName, c.ToBbs);
    EXPECT_EQ(CountNotesFor(note, c.Player, c.Bbs), c.Counted ? 1 : 0) << c.What;
  }
}

}  // namespace
}  // namespace marlo::messages
