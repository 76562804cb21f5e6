// How a note is laid into its record: the body's lines, the check sum, the slot a new note takes,
// and the record's fields.
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/store/message_record.h"
#include "messages/store/new_note.h"
#include "messages/store/note_lines.h"

namespace marlo::messages {
namespace {

using platform::Byte;
using Lines = std::array<std::string, kNoteLines>;

// Words of ten characters with their blank ("W01AAAAAA " ...), numbered from 1.
std::string Word(int n) {
  return "W" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "AAAAAA";
}
std::string Words(int from, int to) {
  std::string text;
  for (int n = from; n <= to; ++n) text += Word(n) + " ";
  return text;
}

TEST(NoteLinesTest, BodyIsLaidIntoSevenLinesOfWords) {
  const std::string x78(78, 'X'), x79(79, 'X'), x80(80, 'X');
  std::string full;  // 56 words: eight lines of seven
  for (int n = 1; n <= 56; ++n) full += (n > 1 ? " " : "") + Word(n);
  struct Case {
    const char* What;
    std::string Body;
    Lines Expected;
  } cases[] = {
      {"nothing typed: a blank, as stored alike", "", {" "}},
      {"two blanks become one, a blank ends the last word", "HELLO  there", {"HELLO there "}},
      {"blanks at the end", "AB   ", {"AB "}},
      {"a blank at the start is kept once", "  AB", {" AB "}},
      {"seven lines of seven words; the eighth line is lost",
       full,
       {Words(1, 7), Words(8, 14), Words(15, 21), Words(22, 28), Words(29, 35), Words(36, 42),
        Words(43, 49)}},
      {"a word that would bring the line to 80 starts the next",
       Words(1, 7) + std::string(9, 'Y'),
       {Words(1, 7), std::string(9, 'Y') + " "}},
      {"a word that brings the line to 79 stays",
       Words(1, 7) + std::string(8, 'Y'),
       {Words(1, 7) + std::string(8, 'Y') + " "}},
      {"a 78-character word fills the first line", x78, {x78 + " "}},
      {"a 79-character word starts a line of its own", x79, {"", x79 + " "}},
      {"an 80-character word is cut to the line", x80 + " AB", {"", x80, "AB "}},
      {"a long word after six full lines is the seventh, cut",
       Words(1, 42) + x80 + "Z",
       {Words(1, 7), Words(8, 14), Words(15, 21), Words(22, 28), Words(29, 35), Words(36, 42),
        x80}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitNoteLines(c.Body), c.Expected) << c.What;
}

// The sum of the codes of the 170 characters, counted here from the blanks up.
double BlanksPlus(std::string_view nonBlank) {
  double sum = 170 * 32;
  for (char ch : nonBlank) sum += static_cast<unsigned char>(ch) - 32;
  return sum;
}

TEST(NoteCheckSumTest, SumsSenderRecipientSubjectAndFirstLineAsStored) {
  struct Case {
    const char* What;
    std::string Sender;
    NoteHeader Header;
    std::string Body;
    double Expected;
  } cases[] = {
      {"all blank", std::string(30, ' '), {}, "", BlanksPlus("")},
      {"every field counted",
       "JOHN DOE",
       {.ToName = "ANN", .Subject = "HI"},
       "HELLO",
       BlanksPlus("JOHN DOE"
                  "ANN"
                  "HI"
                  "HELLO")},
      {"only the first text line",
       "A",
       {},
       Words(1, 7) + std::string(9, 'Y'),
       BlanksPlus("A" + Words(1, 7))},
      {"fields cut to what the record holds",
       std::string(31, 'S'),
       {.ToName = std::string(26, 'T'), .Subject = std::string(36, 'U')},
       "",
       BlanksPlus(std::string(30, 'S') + std::string(25, 'T') + std::string(35, 'U'))},
      {"characters above 127 count as their codes", "\x82", {}, "", BlanksPlus("\x82")},
  };
  for (Case& c : cases) {
    c.Header.FromPlayerName = c.Sender;
    EXPECT_EQ(NewNote(c.Header, c.Body).CheckSum, c.Expected) << c.What;
  }
}

std::vector<Byte> FileOfStatuses(std::initializer_list<std::int16_t> statuses) {
  std::vector<Byte> file;
  for (std::int16_t status : statuses) {
    MessageRecord note;
    note.Status = status;
    const MessageRecordBytes bytes = EncodeMessageRecord(note);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return file;
}

TEST(FirstFreeSlotTest, TheFirstRecordThatIsNotALiveNoteOrTheNextOne) {
  struct Case {
    std::vector<Byte> File;
    std::int64_t Slot;
  } cases[] = {
      {{}, 1},
      {FileOfStatuses({0}), 2},
      {FileOfStatuses({1}), 1},
      {FileOfStatuses({0, 0, 1, 1}), 3},
      {FileOfStatuses({0, 2}), 2},  // any status but a live note's is free
      {FileOfStatuses({0, -1}), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstFreeSlot(c.File), c.Slot) << c.File.size() / kMessageRecordSize << " records";
  }
  // A part record at the end (a write cut short) is not a record: the next note goes over it.
  std::vector<Byte> cut = FileOfStatuses({0, 0});
  cut.resize(cut.size() - 500);
  EXPECT_EQ(FirstFreeSlot(cut), 2);
}

TEST(MessageRecordCodecTest, FieldsAtTheirOffsetsAndEveryByteKept) {
  const NoteHeader header{.ToName = "ANN SMITH",
                          .ToBbs = "Other BBS",
                          .Subject = "HELLO",
                          .FromPlayerName = std::string("JOHN DOE") + std::string(22, ' '),
                          .FromBbs = "The Marlo Test BBS",
                          .SentDate = NoteDate(1996, 2, 5)};
  const MessageRecord note = NewNote(header, "Hi Ann");
  const MessageRecordBytes bytes = EncodeMessageRecord(note);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.substr(0, 2), std::string("\0\0", 2)) << "a live note";
  EXPECT_EQ(text.substr(2, 25), "ANN SMITH" + std::string(16, ' '));
  EXPECT_EQ(text.substr(27, 25), "JOHN DOE" + std::string(17, ' '));
  EXPECT_EQ(text.substr(52, 10), "02-05-1996");
  EXPECT_EQ(text.substr(62, 35), "The Marlo Test BBS" + std::string(17, ' '));
  EXPECT_EQ(text.substr(97, 35), "Other BBS" + std::string(26, ' '));
  EXPECT_EQ(text.substr(132, 800), "Hi Ann " + std::string(793, ' '));
  EXPECT_EQ(text.substr(932, 1), " ");
  EXPECT_EQ(text.substr(933, 35), "HELLO" + std::string(30, ' '));
  double sum = 0;
  std::span<const Byte, 8> checkSum(bytes.data() + 968, 8);
  sum = platform::ReadDoubleLe(checkSum);
  EXPECT_EQ(sum, note.CheckSum);
  EXPECT_EQ(text.substr(976, 15), std::string(15, ' '));

  // Whatever another program left in a record comes back as it was.
  MessageRecordBytes odd{};
  std::iota(odd.begin(), odd.end(), Byte{0});
  EXPECT_EQ(EncodeMessageRecord(DecodeMessageRecord(odd)), odd);
}

}  // namespace
}  // namespace marlo::messages
