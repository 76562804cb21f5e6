#include "main/exit_sequence.h"

#include "door/door_exit_hook.h"
#include "door/output.h"
#include "records/write_bulletins.h"
#include "records/posting_pass.h"
#include "records/top_players_screen.h"
#include "session/read_answer.h"

namespace marlo::mainseq {

void ExitDoor() {
  door::ClearScreen(0);
  door::CallDoorExit("Y");
}

void ExitSequence(ExitEntry entry) {
  if (entry == ExitEntry::FromGame) {
    if (session::Answers().TimeUpFlag) ExitDoor();
    door::ClearScreen(0);
    records::StandingsPass(true);
  }
  // TODO: with inter-BBS standings on, the inter-BBS file is brought up to date, its standings
  // shown and its bulletins written instead, once they exist.
  records::ShowTopPlayers();
  records::WriteBulletins();
  ExitDoor();
}

}  // namespace marlo::mainseq
