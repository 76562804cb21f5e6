#include "game/card_draw.h"

#include <string>

#include "session/show_text.h"

namespace marlo::game {
namespace {

using session::ShowText;

constexpr char kLowerHalfBlock = static_cast<char>(220);
constexpr char kUpperHalfBlock = static_cast<char>(223);
constexpr char kFullBlock = static_cast<char>(219);
constexpr int kFaceBackground = 7;
constexpr int kFaceBlank = 15;

}  // namespace

void DrawCardBack(int row, int col, int insideBg, int frameColour, int fillChar) {
  ShowText(std::string(kCardWidth, kLowerHalfBlock), frameColour, row, col);
  const std::string inside =
      kFullBlock + std::string(kCardWidth - 2, static_cast<char>(fillChar)) + kFullBlock;
  for (int r = row + 1; r <= row + kCardHeight - 2; ++r) {
    ShowText(inside, frameColour, r, col, {.Background = insideBg});
  }
  ShowText(std::string(kCardWidth, kUpperHalfBlock), frameColour, row + kCardHeight - 1, col);
}

void DrawCardFace(int row, int col, Card card) {
  const std::string blank(kCardWidth - 2, ' ');
  const std::string rank = std::string(" ") + card.Rank + "     ";
  const char symbol =
      card.Suit >= '3' && card.Suit <= '6' ? static_cast<char>(card.Suit - '0') : ' ';
  const std::string suit = "     " + std::string(1, symbol) + " ";
  const int colour = SuitColour(card);
  const int left = col + 1;
  ShowText(blank, kFaceBlank, row + 1, left, {.Background = kFaceBackground});
  ShowText(rank, colour, row + 2, left, {.Background = kFaceBackground});
  ShowText(blank, kFaceBlank, row + 3, left, {.Background = kFaceBackground});
  ShowText(suit, colour, row + 4, left, {.Background = kFaceBackground});
  ShowText(blank, kFaceBlank, row + 5, left, {.Background = kFaceBackground});
}

}  // namespace marlo::game
