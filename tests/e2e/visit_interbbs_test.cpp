// A whole visit with inter-BBS play on: the score to beat comes from the standings of every BBS,
// the caller's win is copied into MARLO.ISC beside the entries of the other boards, and the
// standings screen and both bulletins list them all.
#include <string>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/visit_fixture.h"
#include "records/interbbs_record.h"

namespace marlo::e2e {
namespace {

std::string Record(const records::InterBbsRecordBytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

records::InterBbsEntry Entry(const char* name, double score, const char* date, const char* plays) {
  records::InterBbsEntry entry;
  entry.Bbs = "THE OTHER BOARD";
  entry.Name = name;
  entry.Score = score;
  entry.Date = date;
  entry.Location = "NYC";
  entry.Plays = plays;
  entry.Unused131.fill('x');
  return entry;
}

using VisitInterBbsTest = VisitTest;

TEST_F(VisitInterBbsTest, AWinJoinsTheStandingsOfEveryBoard) {
  SetConfigLine(32, "1");
  // The file as the outside exchange left it: last month's winner, and players of another
  // board, one of them with the caller's name.
  records::InterBbsHeader header;
  header.Unused0.fill('h');
  header.PriorMonth = "01";
  header.PriorWinnerName = "ANN WINNER";
  header.WriterVersion = " 3.9";
  header.PriorWinnerScore = 1234;
  header.PriorWinnerBbs = "THE OTHER BOARD";
  header.Unused117.fill('h');
  const std::string others =
      Record(EncodeInterBbsEntry(Entry("JOHN SMITH", 2500, "02-14", "   17"))) +
      Record(EncodeInterBbsEntry(Entry("JOHN DOE", 50, "02-10", "    4"))) +
      Record(EncodeInterBbsEntry(Entry("SUE", 0, "02-01", "    1")));
  dir_.Write(records::kInterBbsFileName, Record(EncodeInterBbsHeader(header)) + others);

  DoorProcess& door = Start(7);
  ASSERT_TRUE(door.WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  Settle();
  EXPECT_TRUE(Shows(Screen(), {.Top = 15, .Left = 74, .Text = {" 2500"}}))
      << "the best score of every board\n"
      << Screen().Dump();
  PlayToTheEnd();
  ASSERT_TRUE(Screen().Contains("CONGRATULATIONS !! ")) << Screen().Dump();
  Key("n");
  EXPECT_NE(door.CallerBytes().find(" One Moment Please.... "), std::string::npos);

  const EmulatedScreen& screen = Screen();
  SCOPED_TRACE(screen.Dump());
  ASSERT_TRUE(screen.Contains(" MARLO POKER Inter-BBS Standings "));
  EXPECT_TRUE(Shows(screen, {.Top = 1,
                             .Left = 23,
                             .Text = {" MARLO POKER Inter-BBS Standings "},
                             .Colours = {" T"},
                             .Legend = {{'T', {15, 4}}}}));  // white on red
  EXPECT_NE(test::TextAt(CellsOf(screen), 3, 1, 80)
                .find("Prior Winner: ANN WINNER, THE OTHER BOARD 1234"),
            std::string::npos);
  // clang-format off
  EXPECT_TRUE(Shows(screen, {
      .Top = 5,
      .Text = {"Player Name.............. Score  Plays  BBS Name..........................  LOC"}}));
  // The entries, and no line for a score of 0. The caller's own entry blinks in light red (R);
  // the same name at the other board is white (W) as the others are. The score is light red (r),
  // the plays light green (g), the board light cyan (c), the place yellow (y).
  EXPECT_TRUE(Shows(screen, {
      .Top = 7,
      .Text = {"JOHN SMITH                 2500     17  THE OTHER BOARD                     NYC ",
               "JOHN DOE                    106      1  The Marlo Test BBS",
               "JOHN DOE                     50      4  THE OTHER BOARD",
               std::string(80, ' ')},
      .Colours = {"W                           r        g  c                                   y",
                  "R",
                  "W",
                  ""},
      .Legend = {{'W', {15, 0}}, {'R', {12, 0, true}}, {'r', {12, 0}}, {'g', {10, 0}},
                 {'c', {11, 0}}, {'y', {14, 0}}}}));
  // clang-format on
  Key("\r");
  ExpectBackAtTheBbs();

  // The caller's entry is added at the end; the other boards' entries are as they were, and the
  // header only names the version of the door that wrote last.
  const std::string after = dir_.Read(records::kInterBbsFileName);
  ASSERT_EQ(after.size(), 5 * records::kInterBbsRecordSize);
  header.WriterVersion = " 4.4";
  EXPECT_EQ(after.substr(0, records::kInterBbsRecordSize), Record(EncodeInterBbsHeader(header)));
  EXPECT_EQ(after.substr(records::kInterBbsRecordSize, others.size()), others);
  records::InterBbsEntry caller;
  caller.Bbs = "The Marlo Test BBS";
  caller.Name = "JOHN DOE";
  caller.Score = 106;
  caller.Date = "02-15";
  caller.Plays = "    1";
  EXPECT_EQ(after.substr(4 * records::kInterBbsRecordSize), Record(EncodeInterBbsEntry(caller)));

  EXPECT_EQ(dir_.Read("MARLOBUL.TXT"), Fixture("interbbs_won.txt"));
  EXPECT_EQ(dir_.Read("MARLOBUL.ANS"), Fixture("interbbs_won.ans"));
}

}  // namespace
}  // namespace marlo::e2e
