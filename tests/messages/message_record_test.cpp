#include "messages/store/message_record.h"

#include <vector>

#include <gtest/gtest.h>

namespace marlo::messages {
namespace {

using platform::Byte;

std::vector<Byte> Note(std::int16_t status, std::string_view toName, std::string_view toBbs) {
  using namespace message_field;
  std::vector<Byte> record(kMessageRecordSize, ' ');
  std::span<Byte, kMessageRecordSize> r(record.data(), kMessageRecordSize);
  platform::WriteInt16Le(r.subspan<kStatus, kStatusWidth>(), status);
  platform::WriteText(r.subspan<kToName, kToNameWidth>(), toName);
  platform::WriteText(r.subspan<kToBbs, kToBbsWidth>(), toBbs);
  platform::WriteText(r.subspan<kFromName, kFromNameWidth>(), "SOMEONE ELSE");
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
      {1, "JOHN SMITH", "Marlo BBS", false},      // read: the slot is free
      {0, "JOHN SMITH", "Other BBS", false},      // same name at another BBS
      {0, "John Smith", "Marlo BBS", false},      // names respect case
      {0, "JOHN SMITH", "MARLO BBS", false},      // BBS names respect case
      {0, "JOHN SMITHS", "Marlo BBS", false},
      {2, "JOHN SMITH", "Marlo BBS", false},      // an unknown status is not a live note
  };
  std::vector<Byte> file;
  std::int16_t expected = 0;
  for (const Case& c : cases) {
    std::vector<Byte> note = Note(c.Status, c.ToName, c.ToBbs);
    EXPECT_EQ(NoteIsFor(ReadNoteAddress(std::span<const Byte, kMessageRecordSize>(note.data(),
                                                                                   kMessageRecordSize)),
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

TEST(MessageRecordTest, LongPlayerNameMatchesOnTheNoteFieldWidth) {
  // 28 characters: a note can only hold the first 25.
  const std::string player = "BARTHOLOMEW ALEXANDER SMYTH   ";
  std::vector<Byte> note = Note(0, "BARTHOLOMEW ALEXANDER SMY", "Marlo BBS");
  EXPECT_EQ(CountNotesFor(note, player, "Marlo BBS"), 1);
  EXPECT_EQ(CountNotesFor(note, "BARTHOLOMEW ALEXANDER SMY", "Marlo BBS"), 1);
  EXPECT_EQ(CountNotesFor(note, "BARTHOLOMEW ALEXANDER", "Marlo BBS"), 0);
}

}  // namespace
}  // namespace marlo::messages
