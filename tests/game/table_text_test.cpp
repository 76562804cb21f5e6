#include "game/table_text.h"

#include <gtest/gtest.h>

namespace marlo::game {
namespace {

TEST(TableTextTest, RightAlignDropsTheSignAndPadsToTheWidth) {
  struct Case {
    double Number;
    int Width;
    const char* Text;
  } cases[] = {
      {100, 4, " 100"}, {-95, 4, "  95"},      {0, 5, "    0"},  {12345, 5, "12345"},
      {7, 3, "  7"},    {123456, 5, "123456"}, {-0.0, 3, "  0"}, {99, 3, " 99"},
  };
  for (const Case& c : cases) EXPECT_EQ(RightAlign(c.Number, c.Width), c.Text) << c.Number;
}

TEST(TableTextTest, PointsLineIsNineteenCharactersWide) {
  EXPECT_EQ(PointsLine(100), "     100 Points!   ");
  EXPECT_EQ(PointsLine(-95), "      95 Points!   ");
  EXPECT_EQ(PointsLine(160).size(), 19u);
}

TEST(TableTextTest, MenuShowsTheMessageEntryOnlyWhenTheCentreIsOn) {
  const std::vector<std::string> off = MenuLines(false, 3);
  ASSERT_EQ(off.size(), 5u);
  EXPECT_EQ(off[0], "({D{)raw a Card  ({+{)");
  EXPECT_EQ(off[4], "({H{)elp     ({C{)olor");

  const std::vector<std::string> none = MenuLines(true, 0);
  ASSERT_EQ(none.size(), 6u);
  EXPECT_EQ(none[5], "({M{)essage Center");

  const std::vector<std::string> waiting = MenuLines(true, 2);
  ASSERT_EQ(waiting.size(), 6u);
  EXPECT_EQ(waiting[5], "(%{M{)essage(s) Waiting");
}

TEST(TableTextTest, TitleCarriesTheLastThreeCharactersOfTheVersion) {
  EXPECT_EQ(TableTitle(" 4.4"), " MARLO POKER v4.4 ");
  EXPECT_EQ(TableTitle("4.4"), " MARLO POKER v4.4 ");
}

}  // namespace
}  // namespace marlo::game
