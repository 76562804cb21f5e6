#include "records/standings.h"

#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "platform/text_field.h"

namespace marlo::records {
namespace {

StandingsEntry Entry(const char* name, double score, const char* date = "03-10-96") {
  return {platform::FitField(name, 30), score, date};
}

// The exchange sort the standings have always been ordered by, kept here as the reference.
void ExchangeSort(LocalStandings& s) {
  const std::size_t n = s.size();
  for (std::size_t i = 1; i + 1 <= n; ++i) {
    for (std::size_t j = n - 1; j >= i; --j) {
      if (s[j - 1].Score < s[j].Score) std::swap(s[j - 1], s[j]);
    }
  }
}

TEST(StandingsTest, EqualScoresKeepTheirFileOrder) {
  LocalStandings standings = {Entry("ANN", 100), Entry("BOB", 300), Entry("CID", 100),
                              Entry("DEE", 0),   Entry("EVE", 300), Entry("FAY", 100)};
  SortStandings(standings);
  const char* expected[] = {"BOB", "EVE", "ANN", "CID", "FAY", "DEE"};
  ASSERT_EQ(standings.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(platform::TrimRight(standings[i].Name), expected[i]) << i;
  }
}

TEST(StandingsTest, SameOrderAsTheExchangeSort) {
  std::mt19937 random(42);
  for (int round = 0; round < 50; ++round) {
    LocalStandings standings;
    const int n = static_cast<int>(random() % 60);
    for (int i = 0; i < n; ++i) {
      // Few distinct scores, so ties are common.
      standings.push_back(
          Entry(("P" + std::to_string(i)).c_str(), 40.0 * static_cast<int>(random() % 6)));
    }
    LocalStandings reference = standings;
    ExchangeSort(reference);
    SortStandings(standings);
    for (int i = 0; i < n; ++i) EXPECT_EQ(standings[i].Name, reference[i].Name) << round;
  }
}

// Files of a few thousand players, so the order is found over every byte of the scores: whole
// and fractional, negative, infinite, -0 beside 0, and many players on each score.
TEST(StandingsTest, SameOrderAsTheExchangeSortOverLargeFilesOfEveryKindOfScore) {
  const double kinds[] = {0.0,
                          -0.0,
                          1.0,
                          250.0,
                          250.5,
                          -3.0,
                          1e300,
                          -1e300,
                          0.001,
                          65536.0,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  std::mt19937 random(7);
  for (const int n : {0, 1, 2, 300, 4000}) {
    LocalStandings standings;
    for (int i = 0; i < n; ++i) {
      const double score = random() % 3 == 0 ? kinds[random() % std::size(kinds)]
                                             : static_cast<double>(random() % 5000);
      standings.push_back(Entry(("P" + std::to_string(i)).c_str(), score));
    }
    LocalStandings reference = standings;
    ExchangeSort(reference);
    SortStandings(standings);
    ASSERT_EQ(standings.size(), reference.size());
    for (std::size_t i = 0; i < standings.size(); ++i) {
      ASSERT_EQ(standings[i].Name, reference[i].Name) << "n " << n << ", place " << i;
    }
  }
}

TEST(StandingsTest, BuiltFromRecordsInFileOrder) {
  PlayerRecord a;
  a.Name = platform::FitField("ANN", 30);
  a.Score = 50;
  a.LastPlayDate = "03-01-96";
  PlayerRecord b = a;
  b.Name = platform::FitField("BOB", 30);
  b.Score = 90;
  b.LastPlayDate = "03-02-96";
  PlayerRecord c = a;
  c.Name = platform::FitField("CID", 30);
  c.Score = std::numeric_limits<double>::quiet_NaN();  // a damaged score sorts last
  const PlayerRecord records[] = {c, a, b};
  const LocalStandings standings = BuildStandings(records);
  ASSERT_EQ(standings.size(), 3u);
  EXPECT_EQ(platform::TrimRight(standings[0].Name), "BOB");
  EXPECT_EQ(standings[0].Date, "03-02-96");
  EXPECT_EQ(platform::TrimRight(standings[1].Name), "ANN");
  EXPECT_EQ(platform::TrimRight(standings[2].Name), "CID");
  EXPECT_EQ(TopScore(standings), 90);
  EXPECT_EQ(TopScore(LocalStandings{}), 0);
}

TEST(StandingsTest, ListEndsAtScoreZeroOrDots) {
  EXPECT_FALSE(EndsList(Entry("ANN", 1)));
  EXPECT_TRUE(EndsList(Entry("ANN", 0)));
  EXPECT_TRUE(EndsList(Entry("..ANN", 50)));
  EXPECT_FALSE(EndsList(Entry(".ANN", 50)));
}

TEST(StandingsTest, ScoreColumnAndLine) {
  struct Case {
    double Score;
    const char* Column;
  } cases[] = {{1, "      1"},        {250, "    250"},  {160, "    160"}, {999999, " 999999"},
               {1234567, " 1234567"}, {-0.0, "      0"}, {-5, "     -5"}};
  for (const Case& c : cases) EXPECT_EQ(ScoreColumn(c.Score), c.Column) << c.Score;

  EXPECT_EQ(StandingsLineText(Entry("JOHN SMITH", 250, "03-14-96")),
            "JOHN SMITH" + std::string(20 + 2 + 4, ' ') + "250" + std::string(6, ' ') + "03-14-96");
  // Name and date as the shared player file holds them, control characters and all.
  EXPECT_EQ(
      StandingsLineText(Entry("EVIL\x1B[5;5H\aNAME\x7F", 250, "03-14\r\n6")),
      "EVIL [5;5H NAME " + std::string(14 + 2 + 4, ' ') + "250" + std::string(6, ' ') + "03-14  6");
}

std::string RowsOf(const std::vector<TopPlayersStep>& steps) {
  std::string rows;
  for (const TopPlayersStep& step : steps) {
    rows += step.PageBreak ? std::string("|") : " " + std::to_string(step.Row);
  }
  return rows;
}

LocalStandings Players(int n, int scoreZeroFrom = 1000) {
  LocalStandings standings;
  for (int i = 1; i <= n; ++i) {
    standings.push_back(Entry(("P" + std::to_string(i)).c_str(), i >= scoreZeroFrom ? 0 : 10));
  }
  return standings;
}

TEST(StandingsTest, TopPlayersPages) {
  struct Case {
    const char* What;
    LocalStandings Standings;
    int ListLength;
    const char* Rows;
  } cases[] = {
      {"empty", {}, 32766, ""},
      {"one", Players(1), 32766, " 7"},
      {"one page", Players(13), 32766, " 7 8 9 10 11 12 13 14 15 16 17 18 19"},
      {"second page", Players(15), 32766, " 7 8 9 10 11 12 13 14 15 16 17 18 19| 6 7"},
      {"a score of 0 after a full page still turns it", Players(14, 14), 32766,
       " 7 8 9 10 11 12 13 14 15 16 17 18 19|"},
      {"list length 13 turns no page", Players(20), 13, " 7 8 9 10 11 12 13 14 15 16 17 18 19"},
      {"list length 5", Players(20), 5, " 7 8 9 10 11"},
      {"score 0 ends it", Players(8, 4), 32766, " 7 8 9"},
      {"list length below 1 shows the first", Players(3), -4, " 7"},
      {"three pages", Players(30), 32766,
       " 7 8 9 10 11 12 13 14 15 16 17 18 19| 6 7 8 9 10 11 12 13 14 15 16 17 18 19| 6 7 8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowsOf(TopPlayersListing(c.Standings, c.ListLength)), c.Rows) << c.What;
  }
  const std::vector<TopPlayersStep> steps = TopPlayersListing(Players(2), 10);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].Text, StandingsLineText(Entry("P2", 10)));
}

}  // namespace
}  // namespace marlo::records
