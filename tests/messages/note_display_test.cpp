// A note's texts come from other callers and from a file anyone on the BBS may edit: on the
// screen they are plain characters. They cannot drive the caller's terminal or colour it.
#include "messages/centre/note_display.h"

#include <string>
#include <vector>

#include "door/door_fixture.h"
#include "session/show_text.h"

namespace marlo::messages {
namespace {

class NoteDisplayTest : public door::DoorFixture {
 protected:
  static std::vector<platform::Cell> Row(int row) {
    std::vector<platform::Cell> cells;
    for (int col = 1; col <= 80; ++col) cells.push_back(platform::ConsoleCellAt(row, col));
    return cells;
  }
};

// A header line without colour-code characters in its fields looks as the door has always shown
// it: the label in its colour, the fields in yellow.
TEST_F(NoteDisplayTest, HeaderLinesLookAsTheirColourCodedForm) {
  struct Case {
    int Fg;
    const char* Label;
    std::string Value;
    std::string After;
    std::string CodedForm;
  } cases[] = {
      {10, "  To: ", "JOHN DOE, The Marlo Test BBS    ", "",
       "  To: {JOHN DOE, The Marlo Test BBS    {"},
      {15, "Date: ", "02-15-1996", "", "Date: {02-15-1996{"},
      {11, "  To: ", "ANN", ", Other BBS", "  To: {ANN{, Other BBS"},
  };
  for (const Case& c : cases) {
    platform::ConsoleReset();
    session::ShowText(c.CodedForm, c.Fg, 3, 1, {.Codes = true});
    const std::vector<platform::Cell> coded = Row(3);
    platform::ConsoleReset();
    ShowHeaderLine(3, c.Fg, c.Label, c.Value, c.After);
    EXPECT_EQ(Row(3), coded) << c.CodedForm << "\n" << platform::ConsoleDump();
  }
}

TEST_F(NoteDisplayTest, StoredTextsCannotDriveOrColourTheCallersScreen) {
  test::LinePeer& caller = Connect();
  const std::string subject = "%^HI^ {X{ *@Y@\x1B[2J\x07";
  ShowHeaderLine(4, 15, "Subj: ", subject);
  const std::string lines[] = {"line \x1B[31mred\x1B[0m", std::string("\0\x0C\x7F", 3)};
  ShowNoteLines(lines, 7, 15);

  const std::string sent = caller.ReadFor(100);
  EXPECT_EQ(sent.find("\x1B[2J"), std::string::npos);
  EXPECT_EQ(sent.find("\x1B[31m"), std::string::npos);
  EXPECT_EQ(sent.find('\x07'), std::string::npos);
  EXPECT_EQ(sent.find('\x0C'), std::string::npos);
  EXPECT_EQ(sent.find('\x7F'), std::string::npos);
  EXPECT_EQ(sent.find(std::string(1, '\0')), std::string::npos);
  EXPECT_NE(sent.find("%^HI^ {X{ *@Y@ [2J "), std::string::npos) << "shown as it was typed";

  // The subject in yellow, not blinking (y), its escape a blank; the lines in white (w), the
  // control characters of the second line blanks.
  const test::ColourLegend legend = {{'y', {14, 0}}, {'w', {15, 0}}};
  // clang-format off
  EXPECT_TRUE(test::ConsoleShows({
      .Top = 4,
      .Text = {"Subj: %^HI^ {X{ *@Y@ [2J "},
      .Colours = {"      yyyyyyyyyyyyyyyyyyy"},
      .Legend = legend}));
  EXPECT_TRUE(test::ConsoleShows({
      .Top = 7,
      .Text = {"line  [31mred [0m",
               "   "},
      .Colours = {"     w",
                  ""},
      .Legend = legend}));
  // clang-format on
}

}  // namespace
}  // namespace marlo::messages
