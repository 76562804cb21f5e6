// What the web page of the standings shows, gathered from the door's files: this BBS's top
// players as the door's top-players list shows them, the hall of fame, and with inter-BBS play on
// the league's standings, its top ten and last month's winner. The page and its JSON are both
// made from this one gathering, so they never disagree.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"

namespace marlo::sysop {

// Texts are code page 437 as stored, trailing blanks removed; nothing is made safe yet (the
// page and the JSON each do that for their own form).
struct WebPlayer {
  std::string Name;
  double Score = 0.0;
  std::string LastPlay;  // "MM-DD-YY" as stored
};

// A month of the hall of fame.
struct WebMonth {
  std::string MonthYear;  // "MM/YY" as stored
  std::string Name;       // without the periods that fill it to its column
  std::string Score;      // the whole number, without blanks
};

// An entry of the league's standings as stored, with its place in them (from 1).
struct WebLeagueEntry {
  int Place = 0;
  records::InterBbsEntry Entry;
};

struct WebLeague {
  records::InterBbsHeader Header;         // last month's winner
  std::vector<WebLeagueEntry> Standings;  // as the inter-BBS standings screen lists them
  std::vector<WebLeagueEntry> TopTen;     // as MARLO.T10 lists them
};

struct WebStandings {
  std::string BbsName;
  platform::ClockTime Made;
  std::vector<WebPlayer> Players;    // in the list's order, from the best
  std::vector<WebMonth> HallOfFame;  // oldest month first
  std::optional<WebLeague> League;
  // Lines of the hall-of-fame file that are not entries the door writes (a hand-edited file):
  // left out of the page, named here ("LRKHOF.ASC line 7").
  std::vector<std::string> Problems;
};

struct WebSources {
  std::string BbsName;
  int ListLength = 32766;  // configuration line 34, 0 already made 32766
  platform::ClockTime Made;
  std::span<const records::PlayerRecord> Players = {};  // MARLO.USR in file order
  std::span<const std::string> HallOfFameLines = {};    // LRKHOF.ASC, header included
  // MARLO.ISC with inter-BBS play on (configuration line 32), entries in file order.
  const records::InterBbsHeader* LeagueHeader = nullptr;
  std::span<const records::InterBbsEntry> LeagueEntries = {};
};

WebStandings GatherWebStandings(const WebSources& sources);

}  // namespace marlo::sysop
