#include "records/interbbs_screen.h"

#include <string>

#include "bbs/caller_state.h"
#include "door/output.h"
#include "door/prompts.h"
#include "door/show_file.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "records/interbbs_file.h"
#include "records/interbbs_standings.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::records {
namespace {

constexpr int kFirstRow = 7;
constexpr int kLastRow = 21;

void ShowHeader(const InterBbsStandings& standings) {
  door::ClearScreen(0);
  session::ShowCentred(std::string(" ") + kGameTitle + " Inter-BBS Standings ", 15, 1,
                       {.Background = 4});
  session::ShowCentred(
      "}Prior Winner:} @" +
          platform::BlankControlCharacters(platform::TrimRight(standings.PriorWinnerName)) +
          ",@ }" + platform::BlankControlCharacters(platform::TrimRight(standings.PriorWinnerBbs)) +
          "} @" + PriorScoreText(standings.PriorWinnerScore) + "@",
      15, 3, {.Codes = true});
  session::ShowText(
      "Player Name.............. Score  Plays  BBS Name..........................  LOC", 15, 5, 1,
      {.Background = 4});
}

void ShowEntry(const InterBbsStanding& entry, int row, bool callers) {
  session::ShowText(platform::BlankControlCharacters(entry.Name), callers ? 12 : 15, row, 1,
                    {.Blink = callers});
  session::ShowText(WholeScoreColumn(entry.Score, 6), 12, row, 26);
  session::ShowText(platform::BlankControlCharacters(entry.Plays), 10, row, 34);
  session::ShowText(platform::BlankControlCharacters(entry.Bbs.substr(0, 34)), 11, row, 41);
  session::ShowText(platform::BlankControlCharacters(entry.Location), 14, row, 77);
}

}  // namespace

void ShowInterBbsStandings() {
  LoadInterBbsStandings();
  const VisitValues& visit = Visit();
  const bbs::CallerState& caller = bbs::Caller();
  const InterBbsStandings& standings = visit.InterBbs;
  ShowHeader(standings);
  int row = kFirstRow;
  bool leftEarly = false;
  for (const std::size_t i :
       ListedInterBbsPlaces<InterBbsStanding>(standings.Entries, visit.ListLength)) {
    const InterBbsStanding& entry = standings.Entries[i];
    ShowEntry(entry, row, IsCallersEntry(entry, visit.PlayerName, caller.BbsName));
    if (row < kLastRow) {
      ++row;
      continue;
    }
    door::PressEnterOrExit();
    if (platform::UpperCase(caller.LastInput) == "E") {
      leftEarly = true;
      break;
    }
    ShowHeader(standings);
    row = kFirstRow;
  }
  if (!leftEarly) door::PressEnter();
  if (platform::FileExists("MARLO.T10")) door::ShowFile("MARLO.T10");
}

}  // namespace marlo::records
