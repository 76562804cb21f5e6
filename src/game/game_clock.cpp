#include "game/game_clock.h"

#include <algorithm>

#include "bbs/caller_state.h"
#include "door/draw_box.h"
#include "door/input.h"
#include "door/output.h"
#include "game/game_state.h"
#include "session/show_text.h"

namespace marlo::game {
namespace {

// The box of the game-time-expired screen.
constexpr door::BoxOptions kTimeExpiredBox{.Top = 8,
                                           .Left = 20,
                                           .Bottom = 16,
                                           .Right = 61,
                                           .Style = door::kFrameDouble,
                                           .BorderFg = 7,
                                           .BorderBg = 1,
                                           .FillFg = 1,
                                           .FillBg = 4,
                                           .FillChar = door::kLightShade};

constexpr int kMinutesPerDay = 1440;

}  // namespace

std::optional<int> GameMinutesLeftAt(int nowMinute, int startMinute, int timeLimit) {
  if (nowMinute < startMinute) nowMinute += kMinutesPerDay;
  const int elapsed = nowMinute - startMinute;
  if (timeLimit > elapsed) return std::min(timeLimit - elapsed, kMostGameMinutesShown);
  return std::nullopt;
}

bool RunGameClock() {
  GameState& game = Game();
  const std::optional<int> left =
      GameMinutesLeftAt(bbs::Caller().NowMinute, game.GameStartMinute, game.GameTimeLimit);
  if (left) {
    game.GameMinutesLeft = static_cast<std::int16_t>(*left);
    return true;
  }
  door::ClearScreen(0);
  door::DrawBox(kTimeExpiredBox);
  session::ShowText(" Your  Game  Time  Has  Expired ! ", 7, 10, 24, {.Background = 1});
  session::ShowText(" Thank  You  For  Playing ", 7, 12, 28, {.Background = 1});
  session::ShowText(" Please  Come  Back  Soon ", 7, 14, 28, {.Background = 1});
  // Any key or 5 seconds; the answer is not used.
  door::GetKey(
      {.MaxLength = 1, .TimeoutSeconds = 5, .EchoFg = 7, .AutoReturn = true, .Echo = true});
  return false;
}

}  // namespace marlo::game
