#include "records/daily_limit.h"

#include <string>

#include "door/draw_box.h"
#include "door/output.h"
#include "door/prompts.h"
#include "records/player_record_rules.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::records {

namespace {

// The box of the daily-limit screen.
constexpr door::BoxOptions kDailyLimitBox{.Top = 7,
                                          .Left = 15,
                                          .Bottom = 14,
                                          .Right = 65,
                                          .Style = door::kFrameDouble,
                                          .BorderFg = 15,
                                          .BorderBg = 1,
                                          .FillFg = 15,
                                          .FillBg = 4,
                                          .FillChar = door::kLightShade};

}  // namespace

void ShowDailyLimitReached() {
  door::ClearScreen(0);
  door::DrawBox(kDailyLimitBox);
  const std::string count = DailyLimitCountText(Visit().GamesAllowedText);
  const std::string rows[] = {
      "You have  played the  maximum number  of games",
      " (" + count + ")  for today.  You can play again tomorrow",
      "but in the interim,  please try the other Door",
      "programs or participate  in the message bases.",
  };
  int row = 9;
  for (const std::string& text : rows) session::ShowText(text, 15, row++, 18, {.Background = 1});
  door::PressEnter();
}

}  // namespace marlo::records
