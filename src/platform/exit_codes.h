// The door's process exit statuses: what the BBS is told when the door ends. A visit ends on
// purpose by unwinding as ProgramExit (platform/error.h) with one of these.
#pragma once

namespace marlo::platform {

// The caller goes back to the BBS: the visit ended normally, or the door ended it (time used
// up, inactivity, an unanswered question, a lost carrier, the sysop's F8, no caller in
// PCBOARD.SYS).
inline constexpr int kExitVisitEnded = 0;
// The door ended the call (hang-up): BBSes that read CALLINFO.BBS or USERINFO.DAT are told 1,
// every other BBS 62.
inline constexpr int kExitHungUpWildcat = 1;
inline constexpr int kExitHungUp = 62;
// A run-time failure went through the error trap, or start-up stopped with a message of its own
// (no configuration file, an unknown drop file): the visit never went on.
inline constexpr int kExitAfterFailure = 2;
inline constexpr int kExitStartUpError = 2;
// PCBOARD.SYS beside USERS.SYS is too short.
inline constexpr int kExitShortPcboardSys = 4;

}  // namespace marlo::platform
