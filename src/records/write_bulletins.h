// The two bulletins the BBS shows its callers outside the door: the top players, or the
// inter-BBS standings when inter-BBS play is on.
#pragma once

namespace marlo::records {

// Writes the plain and the ANSI bulletin named by the configuration from Visit().Standings, each
// after the " Creating Bulletins...... " notice; a name "NONE" (any case) writes no file and
// shows no notice. Each file is replaced whole through a temporary file in its directory, so a
// reader or a crash never meets half a bulletin.
void WriteBulletins();

// The same for the inter-BBS standings, from Visit().InterBbs as last loaded.
void WriteInterBbsBulletins();

}  // namespace marlo::records
