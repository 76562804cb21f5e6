// The top-players screen: the local standings page by page, then the hall of fame.
#pragma once

namespace marlo::records {

// Lists Visit().Standings as the last standings pass left them, at most ListLength entries, and
// then shows the hall-of-fame file that matches the caller's colour mode when it exists.
void ShowTopPlayers();

}  // namespace marlo::records
