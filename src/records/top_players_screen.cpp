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

namespace marlo::records {
namespace {

constexpr int kListColumn = 13;

// Plain text in fg on black at (row, col).
void ShowAt(std::string_view text, int fg, int row, int col) {
  door::PutText(text, fg, 0, 0, 0, row, col, 0, 0, 0, 0);
}

void ShowHeader() {
  door::ClearScreen(0);
  ShowAt(kStandingsTitle, 10, 1, 20);
  ShowAt(std::string(39, '='), 15, 2, 20);
  ShowAt("Player's Name" + std::string(21, ' ') + "Score" + "     Last  Play", 13, 3, kListColumn);
  ShowAt(std::string(54, '_'), 15, 4, kListColumn);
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
    ShowAt(step.Text, 11, step.Row, kListColumn);
  }
  if (!leftEarly) door::PressEnter();
  const char* hallOfFame = bbs::Caller().ColourMode == -1 ? "LRKHOF.ANS" : "LRKHOF.ASC";
  if (platform::FileExists(hallOfFame)) door::ShowFile(hallOfFame);
}

}  // namespace marlo::records
