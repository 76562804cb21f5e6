// The game clock: how long the games of one visit may run. It is looked at each time the
// player's command prompt is about to be shown and at the start of every computer turn; once
// the visit's game time is used up the game in progress ends unscored.
#pragma once

#include <optional>

namespace marlo::game {

inline constexpr int kMostGameMinutesShown = 99;

// Minutes of game time left at `nowMinute`, at most 99; nothing once the time is over. A minute
// of the day before the start counts as the next day.
std::optional<int> GameMinutesLeftAt(int nowMinute, int startMinute, int timeLimit);

// Brings GameMinutesLeft up to date from the caller's NowMinute. When the time is over it shows
// the expired screen, waits up to 5 seconds for a key and returns false: the visit then goes to
// its exit sequence.
bool RunGameClock();

}  // namespace marlo::game
