#include "records/top_players_screen.h"

#include <string>

#include "bbs/caller_state.h"
#include "door/output.h"
#include "door/prompts.h"
#include "door/show_file.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "records/standings.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::records {
namespace {

constexpr int kListColumn = 13;

void ShowHeader() {
  door::ClearScreen(0);
  session::ShowText(kStandingsTitle, 10, 1, 20);
  session::ShowText(std::string(39, '='), 15, 2, 20);
  session::ShowText("Player's Name" + std::string(21, ' ') + "Score" + "     Last  Play", 13, 3,
                    kListColumn);
  session::ShowText(std::string(54, '_'), 15, 4, kListColumn);
}

}  // namespace

void ShowTopPlayers() {
  const VisitValues& visit = Visit();
  ShowHeader();
  bool leftEarly = false;
  for (const TopPlayersStep& step : TopPlayersListing(visit.Standings, visit.ListLength)) {
    if (step.PageBreak) {
      door::PressEnterOrExit();
      if (platform::UpperCase(bbs::Caller().LastInput) == "E") {
        leftEarly = true;
        break;
      }
      ShowHeader();
      continue;
    }
    session::ShowText(step.Text, 11, step.Row, kListColumn);
  }
  if (!leftEarly) door::PressEnter();
  const char* hallOfFame = bbs::Caller().ColourMode == -1 ? "LRKHOF.ANS" : "LRKHOF.ASC";
  if (platform::FileExists(hallOfFame)) door::ShowFile(hallOfFame);
}

}  // namespace marlo::records
