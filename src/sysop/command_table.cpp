// The rows of marlo-sysop's commands and groups (how to add one: command_table.h).
#include "sysop/command_table.h"

#include "sysop/commands.h"

namespace marlo::sysop {
namespace {

constexpr OptionSpec kJson{.Name = "--json", .Help = "the listing as JSON (the README's schema)"};

constexpr GroupSpec kGroups[] = {
    {.Name = "exchange",
     .Summary = "the inter-BBS league's packets",
     .Description =
         "Carries the inter-BBS standings and the players' notes between the BBSes of a\n"
         "league: export makes a packet of this BBS's for the others, import takes theirs\n"
         "in. Packets are plain files that any transport carries (binkd, rsync, a shared\n"
         "folder); each is signed with this BBS's key and taken only from a member of the\n"
         "league signed with that member's key.\n"},
    {.Name = "members",
     .Summary = "the league's members and their keys",
     .Description =
         "The BBSes of the league as this BBS knows them: MARLO.LGM in the door's folder,\n"
         "one line a BBS, its public key then its name (the line `marlo-sysop key` prints\n"
         "at that BBS). A packet is taken only from a member, signed with its key.\n"},
};

constexpr CommandSpec kCommands[] = {
    {.Name = "check",
     .Usage = "CONFIG [--json]",
     .Summary = "what the door reads from a configuration file",
     .Description =
         "Shows every line of a node's configuration file: its number, what it means,\n"
         "the value the door reads from it (through the door's own reader), and an error\n"
         "where the door would stop or a warning where it silently takes a default.\n"
         "Exit status 0 when the door would run with the file, 1 when it would not.\n",
     .MinOperands = 1,
     .MaxOperands = 1,
     .Options = {{kJson}},
     .Run = RunCheck},
    {.Name = "players",
     .Usage = "[--json]",
     .Summary = "list the player file MARLO.USR",
     .Description =
         "Lists the player file MARLO.USR of the working directory: record, name, score,\n"
         "games this month and today, last play and colour.\n",
     .Options = {{kJson}},
     .Run = RunPlayers},
    {.Name = "player",
     .Usage = "NAME --score N\n"
              "NAME --delete [--config FILE]",
     .Summary = "set a player's score, or remove a player",
     .Description = "Sets the score of the player NAME (any case) in MARLO.USR, or removes the\n"
                    "player.\n"
                    "Exit status 1 when there is no such player.\n",
     .MinOperands = 1,
     .MaxOperands = 1,
     .Options = {{{.Name = "--score",
                   .Value = "N",
                   .Help = "the new score, a whole number the standings can show"},
                  {.Name = "--delete", .Help = "remove every record of the player"},
                  {.Name = "--config",
                   .Value = "FILE",
                   .Help = "with --delete: also remove this BBS's entry from MARLO.ISC"}}},
     .Run = RunPlayer},
    {.Name = "notes",
     .Usage = "[--json]",
     .Summary = "list the note file MARLO.MSG",
     .Description =
         "Lists every slot of the note file MARLO.MSG: slot, sender and BBS, recipient\n"
         "and BBS, date, subject, and whether it has been read (a read slot is free for\n"
         "a later note).\n",
     .Options = {{kJson}},
     .Run = RunNotes},
    {.Name = "note",
     .Usage = "SLOT --delete",
     .Summary = "remove a note",
     .Description = "Removes the note in slot SLOT of MARLO.MSG: the slot is freed as if the note\n"
                    "had been read.\n"
                    "Exit status 1 when the file has no such slot.\n",
     .MinOperands = 1,
     .MaxOperands = 1,
     .Options = {{{.Name = "--delete", .Help = "remove the note", .Required = true}}},
     .Run = RunNote},
    {.Name = "interbbs",
     .Usage = "[--json]",
     .Summary = "show the inter-BBS standings MARLO.ISC",
     .Description =
         "Shows the inter-BBS standings MARLO.ISC: the header with last month's winner,\n"
         "then the entries in the door's standings order.\n",
     .Options = {{kJson}},
     .Run = RunInterBbs},
    {.Name = "maintenance",
     .Usage = "--config FILE [--dry-run]",
     .Summary = "run the monthly reset now",
     .Description = "Runs the monthly reset now, as the first game of a new month does: the best\n"
                    "player of MARLO.USR (score above 0) goes into the hall of fame LRKHOF.ASC /\n"
                    "LRKHOF.ANS (copied and trimmed as the configuration says), then MARLO.USR is\n"
                    "put aside as MARLO.USR.YYYY-MM-DD (today's date), so every player starts the\n"
                    "month at 0 and the old file stays.\n",
     .Options = {{{.Name = "--config",
                   .Value = "FILE",
                   .Help = "the node's configuration file",
                   .Required = true},
                  {.Name = "--dry-run", .Help = "say what the reset would do, change nothing"}}},
     .Run = RunMaintenance},
    {.Name = "key",
     .Usage = "--config FILE [--new]",
     .Summary = "this BBS's league key line, for the other members",
     .Description =
         "Prints this BBS's key line, \"ed25519:<key> <BBS name>\", which the other members\n"
         "of the league add to their members file. The key is made in MARLO.KEY on first\n"
         "use, readable by its owner only; a key file others may read is refused. With\n"
         "--new a new key replaces a lost or leaked one (the old one is kept as\n"
         "MARLO.KEY.OLD): hand its line to the league again.\n",
     .Options = {{{.Name = "--config",
                   .Value = "FILE",
                   .Help = "the node's configuration file (line 2: this BBS's name)",
                   .Required = true},
                  {.Name = "--new", .Help = "make a new key in place of the one there is"}}},
     .Run = RunKey},
    {.Group = "members",
     .Name = "add",
     .Usage = "NAME KEY",
     .Summary = "add a BBS to the league, or give it a new key",
     .Description =
         "Adds the BBS NAME with its public key KEY (\"ed25519:\" and 44 characters, as\n"
         "`marlo-sysop key` prints it at that BBS) to MARLO.LGM; a member already there\n"
         "gets the new key.\n",
     .MinOperands = 2,
     .MaxOperands = 2,
     .Run = RunMembersAdd},
    {.Group = "members",
     .Name = "list",
     .Usage = "[--json]",
     .Summary = "list the league's members",
     .Description = "Lists the members of MARLO.LGM: each BBS's name and public key.\n",
     .Options = {{kJson}},
     .Run = RunMembersList},
    {.Group = "members",
     .Name = "remove",
     .Usage = "NAME",
     .Summary = "remove a BBS from the league",
     .Description = "Removes the BBS NAME from MARLO.LGM: its packets are refused from then on.\n"
                    "Exit status 1 when it is not a member.\n",
     .MinOperands = 1,
     .MaxOperands = 1,
     .Run = RunMembersRemove},
    {.Group = "exchange",
     .Name = "export",
     .Usage = "DIR --config FILE",
     .Summary = "make a league packet for the other BBSes",
     .Description = "Writes one signed league packet into DIR (made when missing) and prints its\n"
                    "path and what it holds: this BBS's entries of MARLO.ISC (its players copied\n"
                    "in first when the configuration has inter-BBS standings on), the notes of\n"
                    "MARLO.MSG to players of other BBSes (each stays there until its receiver\n"
                    "acknowledges it), and this BBS's acknowledgements of the notes it stored.\n",
     .MinOperands = 1,
     .MaxOperands = 1,
     .Options = {{{.Name = "--config",
                   .Value = "FILE",
                   .Help = "the node's configuration file (line 2: this BBS's name)",
                   .Required = true}}},
     .Run = RunExchangeExport},
    {.Group = "exchange",
     .Name = "import",
     .Usage = "FILE... --config FILE",
     .Summary = "take league packets in",
     .Description =
         "Takes in league packets of other BBSes, in any order, the same packet any\n"
         "number of times: each BBS's standings entries become those of its newest\n"
         "packet, notes to this BBS's players are stored once, entries of earlier\n"
         "months are removed (the first import of a month names last month's winner in\n"
         "the header), and MARLO.T10 lists the league's ten best. A packet of a BBS not\n"
         "in MARLO.LGM, not signed with its key, damaged, unsigned, dated more than a day\n"
         "ahead, holding a value no game makes, or claiming to come from this BBS is\n"
         "refused whole and changes nothing; the others are still taken.\n"
         "Exit status 1 when a packet was refused.\n",
     .MinOperands = 1,
     .MaxOperands = kAnyNumber,
     .Options = {{{.Name = "--config",
                   .Value = "FILE",
                   .Help = "the node's configuration file (line 2: this BBS's name)",
                   .Required = true}}},
     .Run = RunExchangeImport},
    {.Name = "web",
     .Usage = "DIR --config FILE",
     .Summary = "write the standings as a web page",
     .Description =
         "Writes the standings into the folder DIR (made when missing) for a web server:\n"
         "index.html, one page that stands alone, with this BBS's top players as the\n"
         "door lists them, the hall of fame and, with inter-BBS play on, the league's\n"
         "standings, top ten and last month's winner; and standings.json, the same as\n"
         "JSON. Each file is replaced whole, so a web server never serves half a page;\n"
         "a folder in which it may not make files is an error (exit status 3).\n"
         "Run it in the nightly event after the league's import.\n"
         "Exit status 1 when a line of LRKHOF.ASC is not a month's entry (it is left\n"
         "out; the page is still written).\n",
     .MinOperands = 1,
     .MaxOperands = 1,
     .Options = {{{.Name = "--config",
                   .Value = "FILE",
                   .Help = "the node's configuration file (lines 2, 32 and 34)",
                   .Required = true}}},
     .Run = RunWeb},
};

}  // namespace

std::span<const CommandSpec> Commands() { return kCommands; }
std::span<const GroupSpec> Groups() { return kGroups; }

}  // namespace marlo::sysop
