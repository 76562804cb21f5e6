// The two top-players bulletins the BBS shows its callers outside the door.
#pragma once

namespace marlo::records {

// Writes the plain and the ANSI bulletin named by the configuration from Visit().Standings, each
// after the " Creating Bulletins...... " notice; a name "NONE" (any case) writes no file and
// shows no notice. Each file is replaced whole through a temporary file in its directory, so a
// reader or a crash never meets half a bulletin.
void WriteBulletins();

}  // namespace marlo::records
