// Whole visits through the message centre: a note waiting for the caller is offered on the table,
// read and answered; a new note goes to another player; the notes as MARLO.MSG holds them after.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/visit_fixture.h"
#include "messages/store/message_record.h"
#include "messages/store/new_note.h"
#include "messages/store/waiting_messages.h"
#include "platform/text_field.h"
#include "records/interbbs_record.h"

namespace marlo::e2e {
namespace {

using messages::MessageRecord;

// Seed 7 deals a game the computer begins, so the first key goes to the command prompt.
constexpr unsigned kComputerBegins = 7;
const std::string kThisBbs = "The Marlo Test BBS";

// The colours of a note on screen and around it: y yellow, c light cyan, W white, Y blinking
// yellow, B white on blue.
const test::ColourLegend kNoteColours = {
    {'y', {14, 0}}, {'c', {11, 0}}, {'W', {15, 0}}, {'Y', {14, 0, true}}, {'B', {15, 1}}};

class VisitMessagesTest : public VisitTest {
 protected:
  void WriteNotes(const std::vector<MessageRecord>& notes) const {
    std::string bytes;
    for (const MessageRecord& note : notes) {
      const messages::MessageRecordBytes record = messages::EncodeMessageRecord(note);
      bytes.append(record.begin(), record.end());
    }
    dir_.Write(messages::kMessageFileName, bytes);
  }
  std::vector<MessageRecord> ReadNotes() const {
    const std::string bytes = dir_.Read(messages::kMessageFileName);
    EXPECT_EQ(bytes.size() % messages::kMessageRecordSize, 0u) << "a cut-off record";
    std::vector<MessageRecord> notes;
    for (std::size_t at = 0; at + messages::kMessageRecordSize <= bytes.size();
         at += messages::kMessageRecordSize) {
      notes.push_back(messages::DecodeMessageRecord(
          std::span<const platform::Byte, messages::kMessageRecordSize>(
              reinterpret_cast<const platform::Byte*>(bytes.data() + at),
              messages::kMessageRecordSize)));
    }
    return notes;
  }

  // From the title to the table.
  void ToTheTable() {
    ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
    Key("n");
    ASSERT_EQ(Screen().CursorRow(), 16) << "the command prompt\n" << Screen().Dump();
  }
  // From the table to the end of the visit, through the standings in use (line 32).
  void QuitTheVisit() {
    Key("q");
    const bool interBbs = config_.at(31) != "0";
    ASSERT_TRUE(Screen().Contains(interBbs ? "Inter-BBS Standings" : "TOP        PLAYERS"))
        << Screen().Dump();
    Key("\r");
    ExpectBackAtTheBbs();
  }
};

std::string Field(std::string text, std::size_t width) { return platform::FitField(text, width); }

// The sum of the codes of the 170 characters the check sum covers, counted from all blanks.
double CheckSumOf(std::string_view nonBlank) {
  double sum = 170 * 32;
  for (char ch : nonBlank) sum += static_cast<unsigned char>(ch) - 32;
  return sum;
}

TEST_F(VisitMessagesTest, AWaitingNoteIsReadAndAnswered) {
  MessageRecord old;  // a read note: a free slot
  old.Status = messages::kNoteRead;
  old.ToName = Field("SOMEONE", 25);
  MessageRecord waiting = messages::NewNote({.ToName = "JOHN DOE",
                                             .ToBbs = kThisBbs,
                                             .Subject = "HELLO",
                                             .FromPlayerName = "ANN SMITH",
                                             .FromBbs = "Other BBS",
                                             .SentDate = "02-10-1996"},
                                            "How are you?");
  MessageRecord second = messages::NewNote({.ToName = "JOHN DOE",
                                            .ToBbs = kThisBbs,
                                            .Subject = "AGAIN",
                                            .FromPlayerName = "BOB",
                                            .FromBbs = kThisBbs,
                                            .SentDate = "02-11-1996"},
                                           "Bye");
  WriteNotes({old, waiting, second});

  Start(kComputerBegins);
  ToTheTable();
  // The key blinks.
  EXPECT_TRUE(Shows(Screen(), {.Top = 15,
                               .Left = 41,
                               .Text = {"(M)essage(s) Waiting"},
                               .Colours = {" Y"},
                               .Legend = kNoteColours}))
      << Screen().Dump();

  Key("m");
  {
    SCOPED_TRACE(Screen().Dump());
    EXPECT_TRUE(Screen().Contains("(R)ead Your Messages   (S)end Message   (Q)uit"));
    EXPECT_FALSE(Screen().Contains("YOUR TURN"));
  }
  Key("r");
  {
    const EmulatedScreen& screen = Screen();
    SCOPED_TRACE(screen.Dump());
    // The name in yellow (y), the text in white (W).
    // clang-format off
    EXPECT_TRUE(Shows(screen, {
        .Top = 1,
        .Text = {"  To: JOHN DOE, " + Field(kThisBbs, 35),
                 "From: ANN SMITH, " + Field("Other BBS", 35),
                 "Date: 02-10-1996",
                 "Subj: HELLO"},
        .Colours = {"      y", "", "", ""},
        .Legend = kNoteColours}));
    // clang-format on
    EXPECT_TRUE(Shows(
        screen, {.Top = 7, .Text = {"How are you? "}, .Colours = {"W"}, .Legend = kNoteColours}));
    EXPECT_TRUE(screen.Contains("(R)eply to Message   (ENTER) for Next Message"));
  }
  Key("r");
  {
    const EmulatedScreen& screen = Screen();
    SCOPED_TRACE(screen.Dump());
    // The name in yellow (y), the board in light cyan (c).
    // clang-format off
    EXPECT_TRUE(Shows(screen, {
        .Top = 1,
        .Text = {"  To: ANN SMITH, Other BBS",
                 "Subj: HELLO"},
        .Colours = {"      y          c", ""},
        .Legend = kNoteColours}));
    // clang-format on
    EXPECT_TRUE(Shows(
        screen, {.Top = 5, .Text = {"How are you?"}, .Colours = {"y"}, .Legend = kNoteColours}));
    EXPECT_TRUE(screen.Contains(" Word Wrap in effect... Press ENTER When Finished! "));
    EXPECT_TRUE(Shows(screen, {.Top = 13, .Left = 2, .Text = {"■"}}))
        << "the typing area marked out";
    EXPECT_TRUE(Shows(screen, {.Top = 19, .Left = 80, .Text = {"■"}}));
    EXPECT_EQ(screen.CursorRow(), 13);
    EXPECT_EQ(screen.CursorCol(), 1);
  }
  Key("Fine,  thanks Ann\r");
  EXPECT_TRUE(
      Shows(Screen(),
            {.Top = 13, .Text = {"Fine,  thanks Ann"}, .Colours = {"c"}, .Legend = kNoteColours}))
      << Screen().Dump();
  EXPECT_TRUE(Screen().Contains("(S)ave   OR   (A)bort")) << Screen().Dump();
  Key("x");  // asks again
  EXPECT_TRUE(Screen().Contains("(S)ave   OR   (A)bort")) << Screen().Dump();
  Key("s");
  ASSERT_TRUE(Shows(Screen(), {.Top = 2, .Text = {"From: BOB"}})) << "the next note\n"
                                                                  << Screen().Dump();
  Key("\r");  // not answered
  ASSERT_TRUE(Screen().Contains("(R)ead Your Messages")) << "back at the menu\n" << Screen().Dump();
  Key("r");  // nothing waits any more: the menu again
  ASSERT_TRUE(Screen().Contains("(R)ead Your Messages")) << Screen().Dump();
  Key("q");
  EXPECT_TRUE(Shows(Screen(), {.Top = 15, .Left = 41, .Text = {"(M)essage Center  "}}))
      << Screen().Dump();
  EXPECT_TRUE(Screen().Contains("YOUR TURN"));
  QuitTheVisit();

  const std::vector<MessageRecord> notes = ReadNotes();
  ASSERT_EQ(notes.size(), 3u) << "one answer, for the note answered";
  const MessageRecord& reply = notes[0];  // the first free slot
  EXPECT_EQ(reply.Status, messages::kNoteLive);
  EXPECT_EQ(reply.ToName, Field("ANN SMITH", 25));
  EXPECT_EQ(reply.FromName, Field("JOHN DOE", 25));
  EXPECT_EQ(reply.SentDate, "02-15-1996");
  EXPECT_EQ(reply.FromBbs, Field(kThisBbs, 35));
  EXPECT_EQ(reply.ToBbs, Field("Other BBS", 35));
  EXPECT_EQ(reply.Subject, Field("HELLO", 35));
  EXPECT_EQ(reply.Text[0], Field("Fine, thanks Ann ", 80)) << "runs of blanks become one";
  for (std::size_t line = 1; line < reply.Text.size(); ++line) {
    EXPECT_EQ(reply.Text[line], std::string(80, ' ')) << line;
  }
  EXPECT_EQ(reply.CheckSum, CheckSumOf("JOHN DOE"
                                       "ANN SMITH"
                                       "HELLO"
                                       "Fine, thanks Ann"));
  EXPECT_EQ(reply.Reserved, std::string(15, ' '));

  const MessageRecord shown[] = {waiting, second};  // records 2 and 3
  for (std::size_t i = 0; i < 2; ++i) {
    MessageRecord readMark = shown[i];
    readMark.Status = messages::kNoteRead;
    EXPECT_EQ(messages::EncodeMessageRecord(notes[i + 1]), messages::EncodeMessageRecord(readMark))
        << "the note read, nothing else changed: record " << i + 2;
  }
}

// A new note goes only to a current player; Abort saves nothing. Once a note has been typed, an
// answer may take 299 seconds for the rest of the visit (configuration line 13 allows 120).
TEST_F(VisitMessagesTest, ANewNoteGoesToACurrentPlayerAndTypingLengthensTheAnswerTime) {
  SetConfigLine(13, "2");
  extraEnv_ = {{"MARLO_TEST_IDLE_SKIP", "1000"}};
  records::PlayerRecord ann;
  ann.CreatedMonth = "02";  // a player of this month: no monthly reset at the first game
  ann.Name = Field("Ann Smith", 30);
  WritePlayers({ann});
  Start(kComputerBegins);
  ToTheTable();
  EXPECT_TRUE(Shows(Screen(), {.Top = 15, .Left = 41, .Text = {"(M)essage Center  "}}))
      << Screen().Dump();
  Key("m");
  Key("s");
  EXPECT_TRUE(Shows(Screen(), {.Top = 1, .Text = {"  To: "}})) << Screen().Dump();
  Key("nobody\r");
  ASSERT_TRUE(Screen().Contains(" Not a Current Player ")) << Screen().Dump();
  Key("\r");
  ASSERT_TRUE(Screen().Contains("(R)ead Your Messages")) << Screen().Dump();

  Key("s");
  Key("ann smith\r");
  // clang-format off
  EXPECT_TRUE(Shows(Screen(), {
      .Top = 1,
      .Text = {"  To: ann smith",
               "Subj: "}}))
      << "as typed\n" << Screen().Dump();
  // clang-format on
  Key("lunch\r");
  EXPECT_TRUE(Shows(Screen(), {.Top = 4, .Left = 2, .Text = {"■"}})) << Screen().Dump();
  Key("Not today\r");
  Key("a");
  ASSERT_TRUE(Screen().Contains("(R)ead Your Messages")) << Screen().Dump();
  EXPECT_EQ(dir_.Read(messages::kMessageFileName), "") << "aborted: nothing saved";

  Key("s");
  Key("ann smith\r");
  Key("lunch\r");
  Key("Tomorrow at noon?\r");
  Key("s");
  Key("q");
  ASSERT_TRUE(Screen().Contains("YOUR TURN")) << Screen().Dump();

  // No key at the table: the answer's time-out ends the visit after 299 seconds, not 120. The
  // visit began at 14:05 with 60 minutes left.
  const ExitStatus status = Door().WaitForExit(60s);
  ASSERT_TRUE(status.Exited) << Screen().Dump();
  EXPECT_EQ(status.Code, 0);
  EXPECT_EQ(Door().CallerBytes().find("Keyboard timeout"), std::string::npos);
  const std::vector<std::string> drop = [&] {
    std::vector<std::string> lines;
    std::string all = dir_.Read("DOOR.SYS");
    for (std::size_t at = 0, end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(all.substr(at, end - at));
    return lines;
  }();
  ASSERT_GE(drop.size(), 19u);
  EXPECT_EQ(drop[18], "55") << "minutes left: five used, not two";

  const std::vector<MessageRecord> notes = ReadNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Status, messages::kNoteLive);
  EXPECT_EQ(notes[0].ToName, Field("ANN SMITH", 25));
  EXPECT_EQ(notes[0].ToBbs, Field(kThisBbs, 35)) << "a local player is at this BBS";
  EXPECT_EQ(notes[0].Subject, Field("LUNCH", 35));
  EXPECT_EQ(notes[0].Text[0], Field("Tomorrow at noon? ", 80)) << "as typed";
}

// With inter-BBS play a note can go to any player of the standings file: each player of the
// name is offered with their BBS until one is accepted.
TEST_F(VisitMessagesTest, WithInterBbsPlayEachPlayerOfTheNameIsOfferedInTurn) {
  SetConfigLine(32, "1");
  std::string standings;
  const auto add = [&standings](const records::InterBbsRecordBytes& bytes) {
    standings.append(bytes.begin(), bytes.end());
  };
  add(records::EncodeInterBbsHeader({}));
  for (const char* bbs : {"Other BBS", "Third BBS"}) {
    records::InterBbsEntry entry;
    entry.Name = "ANN SMITH";
    entry.Bbs = bbs;
    add(records::EncodeInterBbsEntry(entry));
  }
  dir_.Write(records::kInterBbsFileName, standings);
  Start(kComputerBegins);
  ToTheTable();
  Key("m");
  Key("s");
  Key("ann smith\r");
  {
    const EmulatedScreen& screen = Screen();
    SCOPED_TRACE(screen.Dump());
    EXPECT_TRUE(Shows(screen, {.Top = 1,
                               .Text = {"  To: ANN SMITH, " + Field("Other BBS", 35)},
                               .Colours = {"      y"},
                               .Legend = kNoteColours}));
    EXPECT_TRUE(Shows(screen, {.Top = 12,
                               .Left = 28,
                               .Text = {" Is This Correct? <Y/n>"},
                               .Colours = {" B"},
                               .Legend = kNoteColours}));
  }
  Key("n");
  EXPECT_TRUE(Shows(Screen(), {.Top = 1, .Text = {"  To: ANN SMITH, " + Field("Third BBS", 35)}}))
      << Screen().Dump();
  Key("n");
  ASSERT_TRUE(Screen().Contains(" Not a Current Player ")) << Screen().Dump();
  Key("\r");

  Key("s");
  Key("ann smith\r");
  Key("n");
  Key("\r");  // Enter accepts
  EXPECT_FALSE(Screen().Contains("Is This Correct?")) << "row 12 cleared\n" << Screen().Dump();
  EXPECT_TRUE(Shows(Screen(), {.Top = 2, .Text = {"Subj: "}})) << Screen().Dump();
  Key("scores\r");
  Key("Well played\r");
  Key("s");
  Key("q");
  QuitTheVisit();

  const std::vector<MessageRecord> notes = ReadNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].ToName, Field("ANN SMITH", 25));
  EXPECT_EQ(notes[0].ToBbs, Field("Third BBS", 35));
  EXPECT_EQ(notes[0].FromBbs, Field(kThisBbs, 35));
}

}  // namespace
}  // namespace marlo::e2e
