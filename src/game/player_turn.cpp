#include "game/player_turn.h"

#include <optional>
#include <string>

#include "door/show_file.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/hand.h"
#include "game/play_screen.h"
#include "game/player_answers.h"
#include "messages/centre/message_centre.h"
#include "platform/console.h"
#include "records/interbbs_file.h"
#include "records/interbbs_screen.h"
#include "records/player_colour.h"
#include "records/posting_pass.h"
#include "records/top_players_screen.h"
#include "records/visit_values.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::game {
namespace {

using session::ReadAnswer;
using session::ShowText;

constexpr int kPromptFg = 14;
constexpr int kPromptBg = 1;
constexpr int kPromptCol = 41;

// Nothing to show but the cursor: the answer is echoed where it stands.
void PlaceCursor(int row) { ShowText("", 0, row, kPromptCol); }

// The whole table again, with the scores, the player's cards and the up-card.
void Refresh() {
  DrawTable();
  ShowScorePanel();
  ShowUpCard();
}

void ShowScores() {
  if (records::Visit().InterBbsActive != 0) {
    records::UpdateInterBbsFile(true);
    records::ShowInterBbsStandings();
    return;
  }
  records::StandingsPass(false);
  records::ShowTopPlayers();
}

// After an exchange: the up-card and the player's (sorted) cards on screen, then whose move.
TurnStep AfterPlayerExchange(bool complete) {
  ShowUpCard();
  ShowPlayerCards();
  return complete ? TurnStep::PlayerWins : TurnStep::ComputerTurn;
}

TurnStep Draw() {
  RedrawUpCardBox();
  GameCards& cards = Game().Cards;
  if (!DrawFromDeck(cards)) return TurnStep::Drawn;
  ShowDeckCount();
  ShowUpCard();
  return DiscardPrompt();
}

TurnStep TakePrompt() {
  int n = 0;
  while (n == 0) {
    ClearMenuArea();
    ShowText("Card # to Discard?", 1, 13, kPromptCol, {.Background = 7});
    n = TakeChoiceFor(ReadAnswer());
  }
  GameCards& cards = Game().Cards;
  SwapWithUpCard(cards.PlayerHand, n, cards.UpCard);
  return AfterPlayerExchange(CheckHand(cards.PlayerHand));
}

// The command prompt until a command is given. A move gives the game's next step; a command that
// leaves the cards alone gives nothing, and the turn starts again on the refreshed table.
std::optional<TurnStep> CommandPrompt() {
  for (;;) {
    if (!RunGameClock()) return TurnStep::LeaveVisit;
    ShowMinutesLeft();
    PlaceCursor(16);
    switch (PlayerCommandFor(ReadAnswer())) {
      case PlayerCommand::None:
        continue;
      case PlayerCommand::Draw:
        return Draw();
      case PlayerCommand::Take:
        return TakePrompt();
      case PlayerCommand::Quit:
        return TurnStep::LeaveVisit;
      case PlayerCommand::Refresh:
        platform::ConsoleRepaint();
        break;
      case PlayerCommand::Help:
        door::ShowFile(kInstructionsFile);
        break;
      case PlayerCommand::Scores:
        ShowScores();
        break;
      case PlayerCommand::Colour:
        records::TogglePlayerColour();
        break;
      case PlayerCommand::Messages:
        if (!Game().MessageCentreOn) continue;
        messages::MessageCentre();
        break;
    }
    Refresh();
    return std::nullopt;
  }
}

}  // namespace

TurnStep DiscardPrompt() {
  ClearMenuArea();
  ShowText("Card # to discard or", kPromptFg, 12, kPromptCol, {.Background = kPromptBg});
  ShowText("<CR> to pass DISCARD", kPromptFg, 13, kPromptCol, {.Background = kPromptBg});
  ShowText("for computer's turn.", kPromptFg, 14, kPromptCol, {.Background = kPromptBg});
  for (;;) {
    PlaceCursor(15);
    const DiscardChoice choice = DiscardChoiceFor(ReadAnswer());
    switch (choice.What) {
      case DiscardChoice::Pass:
        return TurnStep::ComputerTurn;
      case DiscardChoice::Quit:
        return TurnStep::LeaveVisit;
      case DiscardChoice::AskAgain:
        continue;
      case DiscardChoice::Swap: {
        GameCards& cards = Game().Cards;
        SwapWithUpCard(cards.PlayerHand, choice.CardNumber, cards.UpCard);
        RedrawUpCardBox();
        return AfterPlayerExchange(CheckHand(cards.PlayerHand));
      }
    }
  }
}

TurnStep PlayerTurn() {
  for (;;) {
    ShowPlayerTurnLabel();
    ClearMenuArea();
    ClearComputerMessages();
    ShowMenu();
    if (const std::optional<TurnStep> step = CommandPrompt()) return *step;
  }
}

}  // namespace marlo::game
