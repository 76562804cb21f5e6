// The functions that run marlo-sysop's commands, one each; the table of command_table.cpp names
// them in its rows. Each returns the exit status (exit_status.h).
#pragma once

#include "sysop/command_table.h"

namespace marlo::sysop {

int RunCheck(const Invocation& run);           // command_check.cpp
int RunPlayers(const Invocation& run);         // command_players.cpp
int RunPlayer(const Invocation& run);          // command_players.cpp
int RunNotes(const Invocation& run);           // command_notes.cpp
int RunNote(const Invocation& run);            // command_notes.cpp
int RunInterBbs(const Invocation& run);        // command_interbbs.cpp
int RunMaintenance(const Invocation& run);     // command_maintenance.cpp
int RunExchangeExport(const Invocation& run);  // command_exchange.cpp
int RunExchangeImport(const Invocation& run);  // command_exchange.cpp
int RunWeb(const Invocation& run);             // command_web.cpp
int RunKey(const Invocation& run);             // command_league.cpp
int RunMembersAdd(const Invocation& run);      // command_league.cpp
int RunMembersList(const Invocation& run);     // command_league.cpp
int RunMembersRemove(const Invocation& run);   // command_league.cpp

}  // namespace marlo::sysop
