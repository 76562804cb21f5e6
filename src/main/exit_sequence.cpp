#include "main/exit_sequence.h"

#include "door/door_exit_hook.h"
#include "door/output.h"
#include "records/interbbs_file.h"
#include "records/interbbs_screen.h"
#include "records/posting_pass.h"
#include "records/top_players_screen.h"
#include "records/visit_values.h"
#include "records/write_bulletins.h"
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
  if (records::Visit().InterBbsActive != 0) {
    records::UpdateInterBbsFile(true);
    records::ShowInterBbsStandings();
    records::WriteInterBbsBulletins();
  } else {
    records::ShowTopPlayers();
    records::WriteBulletins();
  }
  ExitDoor();
}

}  // namespace marlo::mainseq
