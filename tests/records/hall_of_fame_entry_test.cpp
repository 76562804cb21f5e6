#include "records/hall_of_fame_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

PlayerRecord Winner(const std::string& month, const std::string& name, double score) {
  PlayerRecord record;
  record.CreatedMonth = month;
  record.Name = platform::FitField(name, 30);
  record.Score = score;
  return record;
}

TEST(HallOfFameEntryTest, ColumnsOfTheMonthsWinner) {
  const std::string dotted30 = "ANN" + std::string(27, '.');
  struct Case {
    const char* What;
    PlayerRecord Record;
    int Year, Month;  // when the maintenance runs
    const char* MonthYear;
    std::string Name;
    const char* Score;
  } cases[] = {
      {"a month of the same year", Winner("02", "ANN", 1234), 1996, 3, "02/96", dotted30,
       "    1234"},
      {"December archived in January", Winner("12", "ANN", 1234), 1997, 1, "12/96", dotted30,
       "    1234"},
      {"January 2000 looks back to 99", Winner("12", "ANN", 5), 2000, 1, "12/99", dotted30,
       "       5"},
      {"January 2001 looks back to 00", Winner("12", "ANN", 5), 2001, 1, "12/00", dotted30,
       "       5"},
      // No visit in January: December is still the year before, never a month to come.
      {"December archived in February", Winner("12", "ANN", 5), 1997, 2, "12/96", dotted30,
       "       5"},
      {"an unreadable month in January", Winner("  ", "ANN", 5), 1997, 1, "  /96", dotted30,
       "       5"},
      {"an unreadable month in March", Winner("1x", "ANN", 5), 1997, 3, "1x/97", dotted30,
       "       5"},
      {"a name filling its field", Winner("04", std::string(30, 'Z'), 7), 1996, 5, "04/96",
       std::string(30, 'Z'), "       7"},
      {"blanks inside the name stay", Winner("04", "MARY ANN ", 7), 1996, 5, "04/96",
       "MARY ANN" + std::string(22, '.'), "       7"},
      // A name from a drop file: its control characters can drive no terminal.
      {"control characters blanked", Winner("04", "A\x1B[5;5H\aNN\r", 7), 1996, 5, "04/96",
       "A [5;5H NN" + std::string(20, '.'), "       7"},
      {"eight digits fill the column", Winner("04", "ANN", 12345678), 1996, 5, "04/96", dotted30,
       "12345678"},
      {"nine digits widen it", Winner("04", "ANN", 123456789), 1996, 5, "04/96", dotted30,
       "123456789"},
  };
  for (const Case& c : cases) {
    const HallOfFameEntry entry = MakeHallOfFameEntry(c.Record, c.Year, c.Month);
    EXPECT_EQ(entry.MonthYear, c.MonthYear) << c.What;
    EXPECT_EQ(entry.Name, c.Name) << c.What;
    EXPECT_EQ(entry.Score, c.Score) << c.What;
  }
}

TEST(HallOfFameEntryTest, CentringRoundsHalvesToTheEvenNumber) {
  struct Case {
    std::size_t Length, Blanks;
  } cases[] = {{46, 17}, {18, 31}, {17, 32}, {19, 30}, {27, 26}, {21, 30}, {23, 28},
               {0, 40},  {77, 2},  {79, 0},  {80, 0},  {81, 0},  {200, 0}};
  for (const Case& c : cases) EXPECT_EQ(CentringBlanks(c.Length), c.Blanks) << c.Length;
}

TEST(HallOfFameEntryTest, AnnWith1234InBothFiles) {
  const HallOfFameEntry entry = MakeHallOfFameEntry(Winner("02", "ANN", 1234), 1996, 3);
  const std::string text = "02/96  ANN" + std::string(27, '.') + " " + "    1234";
  EXPECT_EQ(entry.Text(), text);
  EXPECT_EQ(text.size(), 46u);
  EXPECT_EQ(PlainHallOfFameLine(entry), std::string(17, ' ') + text + "\r\n");
  EXPECT_EQ(AnsiHallOfFameLine(entry), std::string(17, ' ') + "\x1B[1;33m02/96  \x1B[1;36mANN" +
                                           std::string(27, '.') + " \x1B[1;37m    1234\r\n");
}

// An entry of odd length: the plain file centres half to even, the ANSI file rounds down.
TEST(HallOfFameEntryTest, TheAnsiEntryIndentRoundsDown) {
  const HallOfFameEntry entry = MakeHallOfFameEntry(Winner("02", "ANN", 12345678901), 1996, 3);
  ASSERT_EQ(entry.Text().size(), 49u);
  EXPECT_EQ(PlainHallOfFameLine(entry).find_first_not_of(' '), 16u);
  EXPECT_EQ(AnsiHallOfFameLine(entry).find_first_not_of(' '), 15u);
}

TEST(HallOfFameEntryTest, HeadersCentreTheBbsNameAndTheTitle) {
  const std::string name = std::string(31, ' ') + "The Marlo Test BBS";
  const std::string title = std::string(26, ' ') + "MARLO POKER    Hall of Fame";
  EXPECT_EQ(PlainHallOfFameHeader("The Marlo Test BBS"), name + "\r\n" + title + "\r\n \r\n");
  EXPECT_EQ(AnsiHallOfFameHeader("The Marlo Test BBS"),
            "\x1B[2J\r\n\x1B[1;34m" + name + "\r\n\x1B[1;31m" + title + "\r\n \r\n");
  // Seventeen characters: 31.5 blanks become 32.
  EXPECT_EQ(PlainHallOfFameHeader("Seventeen Chars!!").substr(0, 34), std::string(32, ' ') + "Se");
}

}  // namespace
}  // namespace marlo::records
