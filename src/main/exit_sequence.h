// The end of a visit the game itself brings about: the standings brought up to date and shown,
// the bulletins written, and the caller handed back to the BBS.
#pragma once

namespace marlo::mainseq {

// Clears the screen and hands the caller back to the BBS with the goodbye lines (DoorExit "Y").
[[noreturn]] void ExitDoor();

enum class ExitEntry {
  // Quit, the game clock, the daily-limit screen: the last game's points (normally none) are
  // posted first.
  FromGame,
  // "N" to "Play Again?": the finished game is already posted.
  AfterPosting,
};

// After an answer time-out it ends the visit at once, without posting, standings or bulletins.
[[noreturn]] void ExitSequence(ExitEntry entry);

}  // namespace marlo::mainseq
