// The monthly maintenance: the first game of a visit in a new month archives the winner of the
// month that ended in the hall of fame and deletes the player file, so every player starts the
// new month at zero.
#pragma once

namespace marlo::records {

// Shows the maintenance notice, then, in one exclusive hold of MARLO.USR, archives the month's
// winner and deletes the file. Nodes that wait for the file meanwhile open the new one. When the
// file it finds is already the new month's (another node starting the month's first game at the
// same moment got there first), it leaves it alone, so a month is archived once. The
// game-start check runs it when it is due and starts again afterwards.
void MonthlyMaintenance();

}  // namespace marlo::records
