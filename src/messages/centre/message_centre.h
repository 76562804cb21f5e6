// The message centre, opened from the table: the caller reads the notes waiting for them and
// answers them, or writes a note to another player.
#pragma once

namespace marlo::messages {

// The centre's menu until the caller quits; the table is then drawn again by the game.
void MessageCentre();

}  // namespace marlo::messages
