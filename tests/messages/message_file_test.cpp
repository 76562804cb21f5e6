// MARLO.MSG shared between nodes: where a saved note goes, that nodes saving at once keep every
// note, and that marking a note read never touches a note another node put in its place.
#include "messages/store/message_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "door/framework_state.h"
#include "messages/scratch_work_dir.h"
#include "messages/store/new_note.h"
#include "messages/store/waiting_messages.h"
#include "platform/text_field.h"
#include "support/nodes_at_once.h"

namespace marlo::messages {
namespace {

MessageRecord Note(std::int16_t status, const std::string& subject) {
  MessageRecord note = NewNote({.ToName = "ANN", .Subject = subject}, "");
  note.Status = status;
  return note;
}

void WriteFile(const std::vector<MessageRecord>& notes) {
  std::ofstream out(kMessageFileName, std::ios::binary);
  for (const MessageRecord& note : notes) {
    const MessageRecordBytes bytes = EncodeMessageRecord(note);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
}

std::vector<MessageRecord> ReadFile() {
  std::ifstream in(kMessageFileName, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(bytes.size() % kMessageRecordSize, 0u) << "a cut-off record";
  std::vector<MessageRecord> notes;
  for (std::size_t at = 0; at + kMessageRecordSize <= bytes.size(); at += kMessageRecordSize) {
    notes.push_back(DecodeMessageRecord(std::span<const platform::Byte, kMessageRecordSize>(
        reinterpret_cast<const platform::Byte*>(bytes.data() + at), kMessageRecordSize)));
  }
  return notes;
}

std::string Subject(const MessageRecord& note) {
  return std::string(platform::TrimRight(note.Subject));
}

TEST(MessageFileTest, ANoteGoesIntoTheFirstFreeSlotAndLeavesTheOthersAlone) {
  const ScratchWorkDir dir;
  EXPECT_EQ(MessageFile().Save(Note(0, "FIRST")), 1) << "no file yet";
  WriteFile({Note(0, "LIVE"), Note(1, "OLD"), Note(1, "OLDER")});
  EXPECT_EQ(MessageFile().Save(Note(0, "NEW")), 2);
  const std::vector<MessageRecord> notes = ReadFile();
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(Subject(notes[0]), "LIVE");
  EXPECT_EQ(Subject(notes[1]), "NEW");
  EXPECT_EQ(notes[1].Status, kNoteLive);
  EXPECT_EQ(Subject(notes[2]), "OLDER");
}

// Eight nodes save notes at the same moment into a file with a few free slots: every note is
// there afterwards, each in a slot of its own.
TEST(MessageFileTest, NodesSavingAtOnceKeepEveryNote) {
  constexpr int kNodes = 8;
  constexpr int kNotes = 25;
  const ScratchWorkDir dir;
  WriteFile({Note(1, "FREE"), Note(0, "LIVE"), Note(1, "FREE"), Note(1, "FREE")});
  test::RunNodesAtOnce(kNodes, [](int node) {
    for (int n = 0; n < kNotes; ++n) {
      MessageFile().Save(Note(0, std::to_string(node) + "-" + std::to_string(n)));
    }
    return 0;
  });
  std::set<std::string> saved;
  for (const MessageRecord& note : ReadFile()) {
    if (note.Status == kNoteLive) saved.insert(Subject(note));
  }
  EXPECT_EQ(saved.size(), std::size_t{kNodes * kNotes + 1});
  EXPECT_EQ(ReadFile().size(), std::size_t{kNodes * kNotes + 1}) << "the free slots were taken";
}

TEST(MessageFileTest, MarkingReadLeavesANoteAnotherNodePutInTheSlot) {
  const ScratchWorkDir dir;
  WriteFile({Note(0, "ONE"), Note(0, "TWO")});
  MessageFile file;
  const MessageRecordBytes one = file.ReadNote(1);
  const MessageRecordBytes two = file.ReadNote(2);
  file.MarkRead(1, one);
  WriteFile({Note(1, "ONE"), Note(0, "SOMEONE ELSE'S")});  // another node reused slot 2
  file.MarkRead(2, two);
  const std::vector<MessageRecord> notes = ReadFile();
  EXPECT_EQ(notes[0].Status, kNoteRead);
  EXPECT_EQ(Subject(notes[0]), "ONE") << "only the status changes";
  EXPECT_EQ(notes[1].Status, kNoteLive);
  EXPECT_EQ(Subject(notes[1]), "SOMEONE ELSE'S");
}

// A file cut short after its last whole note (an outside program that crashed while writing,
// a copy cut short): the whole notes are read, the next note saved goes over the cut bytes, and
// HINGES.ERR gets one line about it however often the file is opened.
TEST(MessageFileTest, ACutLastNoteIsLeftForTheNextNoteSaved) {
  const ScratchWorkDir dir;
  door::ResetFramework();
  WriteFile({Note(0, "LIVE"), Note(1, "OLD")});
  std::ofstream(kMessageFileName, std::ios::binary | std::ios::app) << std::string(500, 'x');
  {
    const MessageFile file;
    EXPECT_EQ(file.RecordCount(), 2);
    EXPECT_EQ(Subject(DecodeMessageRecord(file.ReadNote(1))), "LIVE");
  }
  EXPECT_EQ(MessageFile().Save(Note(0, "SECOND")), 2) << "a free slot first";
  EXPECT_EQ(MessageFile().Save(Note(0, "THIRD")), 3) << "then over the cut bytes";
  const std::vector<MessageRecord> notes = ReadFile();
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(Subject(notes[0]), "LIVE");
  EXPECT_EQ(Subject(notes[2]), "THIRD");

  std::ifstream log("HINGES.ERR", std::ios::binary);
  const std::string logged(std::istreambuf_iterator<char>(log), {});
  EXPECT_EQ(logged.substr(0, 74),
            "Hinges: MARLO.MSG holds 500 bytes after its 2 whole records, left for the ");
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
}

}  // namespace
}  // namespace marlo::messages
