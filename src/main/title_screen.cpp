#include "main/title_screen.h"

#include <string>

#include "bbs/caller_state.h"
#include "door/draw_box.h"
#include "door/output.h"
#include "door/show_file.h"
#include "game/player_turn.h"
#include "platform/files.h"
#include "platform/version.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::mainseq {

namespace {

// The game title's box, filled without a frame line.
constexpr door::BoxOptions kTitleBox{.Top = 5,
                                     .Left = 26,
                                     .Bottom = 9,
                                     .Right = 52,
                                     .Style = door::kFrameBlank,
                                     .BorderFg = 4,
                                     .BorderBg = 1,
                                     .FillFg = 1,
                                     .FillBg = 4,
                                     .FillChar = door::kLightShade};

// The double frame around the version line.
constexpr door::BoxOptions kVersionBox{
    .Top = 13, .Left = 10, .Bottom = 18, .Right = 69, .Style = door::kFrameDouble, .BorderFg = 7};

}  // namespace

using session::ShowCentred;

void ShowTitleScreen(bool interBbsActive) {
  door::ClearScreen(0);
  door::DrawBox(kTitleBox);
  ShowCentred("MARLO POKER", 15, 7, {.Background = 4});
  ShowCentred(std::string("Inter-BBS:  ") + (interBbsActive ? "%^ACTIVE^" : "%^InActive^"), 14, 11,
              {.Codes = true});
  door::DrawBox(kVersionBox);
  ShowCentred("Version: ^" + bbs::Caller().DoorVersion + "^     Version Date: ^" +
                  std::string(platform::kDoorVersionDate) + "^",
              11, 16, {.Codes = true});
}

InstructionsChoice InstructionsChoiceFor(std::string_view answer, bool answerRequired) {
  if (answer == "Y") return InstructionsChoice::Show;
  if (answer == "N" || (answer.empty() && !answerRequired)) return InstructionsChoice::GoOn;
  return InstructionsChoice::AskAgain;
}

void OfferInstructions(bool answerRequired) {
  const std::string question =
      std::string(" Want Instructions? ") + (answerRequired ? "<%}y/n}> " : "<%}y/N}> ");
  for (;;) {
    door::ClearToEol(22, 1, 0);
    ShowCentred(question, 15, 22, {.Codes = true});
    switch (InstructionsChoiceFor(session::ReadAnswer(), answerRequired)) {
      case InstructionsChoice::Show:
        if (platform::FileExists(game::kInstructionsFile)) door::ShowFile(game::kInstructionsFile);
        return;
      case InstructionsChoice::GoOn:
        return;
      case InstructionsChoice::AskAgain:
        break;
    }
  }
}

}  // namespace marlo::mainseq
