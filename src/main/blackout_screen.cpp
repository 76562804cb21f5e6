#include "main/blackout_screen.h"

#include "door/delay.h"
#include "door/draw_box.h"
#include "door/output.h"
#include "door/prompts.h"
#include "main/config_blackout.h"
#include "main/exit_sequence.h"
#include "session/show_text.h"

namespace marlo::mainseq {
namespace {

// The box of the blackout screen.
constexpr door::BoxOptions kBlackoutBox{.Top = 5,
                                        .Left = 24,
                                        .Bottom = 18,
                                        .Right = 54,
                                        .Style = door::kFrameDouble,
                                        .BorderFg = 7,
                                        .BorderBg = 1,
                                        .FillFg = 1,
                                        .FillBg = 4,
                                        .FillChar = door::kLightShade};

using session::ShowText;

[[noreturn]] void ShowConfigurationError() {
  door::ClearScreen(0);
  session::ShowCentred(" CONFIG FILE ERROR - BLACKOUT PERIOD Parameter ", 15, 12,
                       {.Background = 4});
  door::DelaySeconds(5);
  ExitDoor();
}

[[noreturn]] void ShowNotAvailable(std::span<const std::string> entries) {
  door::ClearScreen(0);
  door::DrawBox(kBlackoutBox);
  ShowText("This Door is Not Available", 15, 8, 26, {.Background = 1});
  int row = 10;
  for (const std::string& line : BlackoutScreenLines(entries)) {
    ShowText(line, 15, row++, 27, {.Background = 1});
  }
  ShowText("Please Try Again Later", 7, 16, 28, {.Background = 1});
  door::PressEnter();
  ExitDoor();
}

}  // namespace

void CheckBlackouts(std::span<const std::string> entries, int hhmm) {
  if (!BlackoutEntriesValid(entries)) ShowConfigurationError();
  if (InBlackout(entries, hhmm)) ShowNotAvailable(entries);
}

}  // namespace marlo::mainseq
