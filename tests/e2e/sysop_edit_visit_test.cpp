// The sysop's edits with marlo-sysop, seen by the next visit of the real door: a score set, a
// player removed and a note removed.
#include <string>

#include <gtest/gtest.h>

#include "e2e/harness/vterm_screen_rows.h"
#include "e2e/program_run.h"
#include "e2e/visit_fixture.h"
#include "messages/store/message_record.h"
#include "messages/store/new_note.h"
#include "platform/text_field.h"

namespace marlo::e2e {
namespace {

using SysopEditVisitTest = VisitTest;

TEST_F(SysopEditVisitTest, AnEditAndADeleteAreSeenByTheNextVisit) {
  records::PlayerRecord john;
  john.CreatedMonth = "02";
  john.Name = platform::FitField("JOHN DOE", 30);
  john.Score = 50;
  john.LastPlayDate = "02-14-96";
  records::PlayerRecord ann = john;
  ann.Name = platform::FitField("ANN", 30);
  ann.Score = 900;
  WritePlayers({john, ann});
  const messages::MessageRecord note = messages::NewNote({.ToName = "JOHN DOE",
                                                          .ToBbs = "The Marlo Test BBS",
                                                          .Subject = "HI",
                                                          .FromPlayerName = "ANN",
                                                          .FromBbs = "The Marlo Test BBS",
                                                          .SentDate = "02-14-1996"},
                                                         "hello");
  const messages::MessageRecordBytes noteBytes = messages::EncodeMessageRecord(note);
  dir_.Write("MARLO.MSG", std::string(noteBytes.begin(), noteBytes.end()));

  const std::string dir = std::filesystem::absolute(dir_.Path()).string();
  for (const std::vector<std::string>& edit :
       {std::vector<std::string>{"player", "john doe", "--score", "777"},
        std::vector<std::string>{"player", "ANN", "--delete"},
        std::vector<std::string>{"note", "1", "--delete"}}) {
    const ProgramResult run = RunProgram(MARLO_SYSOP_BINARY, edit, dir);
    ASSERT_TRUE(run.Exited && run.Status == 0) << edit[0] << ": " << run.Output;
  }

  Start(7);
  ASSERT_TRUE(Door().WaitForCallerText("Want Instructions?")) << Screen().Dump();
  Key("n");
  const EmulatedScreen& screen = Screen();
  SCOPED_TRACE(screen.Dump());
  EXPECT_TRUE(Shows(screen, {.Top = 15, .Left = 64, .Text = {"  777"}}))
      << "the score the sysop set";
  EXPECT_TRUE(Shows(screen, {.Top = 15, .Left = 74, .Text = {"  777"}}))
      << "ANN and her 900 are gone";
  EXPECT_TRUE(Shows(screen, {.Top = 15, .Left = 41, .Text = {"(M)essage Center  "}}))
      << "the note is gone";
  Key("q");
  Key("\r");
  ExpectBackAtTheBbs();
}

}  // namespace
}  // namespace marlo::e2e
