// Cards for tests written the way people write them: rank then suit letter, S C D H
// ("KH" is the king of hearts, "TS" the ten of spades).
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/card.h"
#include "game/hand.h"

namespace marlo::test {

inline game::Card C(std::string_view text) {
  const std::string_view suits = "HDCS";  // code-page-437 codes 3, 4, 5, 6
  const std::size_t suit = suits.find(text.at(1));
  EXPECT_NE(suit, std::string_view::npos) << text;
  return game::Card{text[0], static_cast<char>('3' + suit)};
}

inline game::Hand HandOf(std::string_view text) {
  game::Hand hand{};
  std::istringstream in{std::string(text)};
  std::string word;
  std::size_t k = 0;
  while (in >> word) hand.at(k++) = C(word);
  EXPECT_EQ(k, hand.size()) << text;
  return hand;
}

inline std::string Codes(const game::Hand& hand) {
  std::string text;
  for (const game::Card& card : hand) text += (text.empty() ? "" : ",") + game::CardCode(card);
  return text;
}

}  // namespace marlo::test
