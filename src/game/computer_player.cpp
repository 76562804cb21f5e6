#include "game/computer_player.h"

#include <array>

namespace marlo::game {

HandAnalysis AnalyseHand(const Hand& sortedHand, Card upCard) {
  constexpr char kStruck = ' ';
  std::array<char, kHandSize> ranks{};
  for (int k = 0; k < kHandSize; ++k) ranks[k] = sortedHand[k].Rank;
  for (int k = 0; k + 1 < kHandSize; ++k) {
    if (ranks[k] == ranks[k + 1]) ranks[k] = ranks[k + 1] = kStruck;
  }
  HandAnalysis analysis;
  for (int k = 0; k < kHandSize; ++k) {
    if (ranks[k] == kStruck) continue;
    if (ranks[k] == upCard.Rank) {
      analysis.MatchPosition = k + 1;
    } else {
      analysis.ThrowPosition = k + 1;
    }
  }
  return analysis;
}

ComputerMove ChooseComputerMove(const Hand& sortedHand, Card upCard, bool hasDrawn) {
  const HandAnalysis analysis = AnalyseHand(sortedHand, upCard);
  // An incomplete hand has at least two singles of different ranks, so a match always comes with
  // a card to throw.
  if (analysis.MatchPosition != 0 && analysis.ThrowPosition != 0) {
    return {ComputerAction::Take, analysis.ThrowPosition};
  }
  return {hasDrawn ? ComputerAction::Pass : ComputerAction::Draw, 0};
}

ComputerTurn PlayComputerTurn(GameCards& cards) {
  ComputerTurn turn;
  bool hasDrawn = false;
  SortHand(cards.ComputerHand);  // the analysis reads pairs as neighbours
  for (;;) {
    const ComputerMove move = ChooseComputerMove(cards.ComputerHand, cards.UpCard, hasDrawn);
    switch (move.Action) {
      case ComputerAction::Take:
        turn.AnnouncedTake = !turn.AnnouncedDraw;
        turn.Took = true;
        SwapWithUpCard(cards.ComputerHand, move.ThrowPosition, cards.UpCard);
        turn.Thrown = cards.UpCard;
        turn.Complete = CheckHand(cards.ComputerHand);
        return turn;
      case ComputerAction::Pass:
        return turn;
      case ComputerAction::Draw:
        turn.AnnouncedDraw = true;
        if (!DrawFromDeck(cards)) {
          turn.DeckEmpty = true;
          return turn;
        }
        hasDrawn = true;
        break;
    }
  }
}

}  // namespace marlo::game
