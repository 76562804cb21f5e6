#include "records/interbbs_standings.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text_field.h"
#include "records/interbbs_copy.h"

namespace marlo::records {
namespace {

InterBbsEntry Entry(const std::string& name, double score, const std::string& bbs = "MY BBS",
                    const std::string& date = "02-10") {
  InterBbsEntry entry;
  entry.Name = platform::FitField(name, 25);
  entry.Bbs = platform::FitField(bbs, 35);
  entry.Score = score;
  entry.Date = date;
  entry.Plays = "    1";
  return entry;
}

PlayerRecord Player(const std::string& name, double score, const std::string& date = "02-15-96",
                    std::int16_t totalPlays = 4) {
  PlayerRecord record;
  record.Name = platform::FitField(name, 30);
  record.Score = score;
  record.LastPlayDate = date;
  record.TotalPlays = totalPlays;
  return record;
}

// The copy of players into a list of decoded entries, as an update makes it on their bytes:
// the positions that changed, in increasing order, then those of the new entries appended.
std::vector<std::size_t> CopyPlayersToEntries(std::vector<InterBbsEntry>& entries,
                                              const std::vector<PlayerRecord>& players,
                                              std::string_view bbsName, std::string_view month) {
  StoredPlayers stored;
  for (const PlayerRecord& player : players) stored.Append(player);
  InterBbsCopy copy(stored, bbsName, month);
  std::vector<std::size_t> changed;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    InterBbsRecordBytes bytes = EncodeInterBbsEntry(entries[k]);
    if (!copy.CopyInto(bytes)) continue;
    entries[k] = DecodeInterBbsEntry(bytes);
    changed.push_back(k);
  }
  for (const InterBbsRecordBytes& bytes : copy.NewEntries()) {
    changed.push_back(entries.size());
    entries.push_back(DecodeInterBbsEntry(bytes));
  }
  return changed;
}

TEST(InterBbsSortTest, HighestFirstInTheOrderTheShellSortGives) {
  struct Case {
    const char* What;
    std::vector<std::pair<char, double>> Entries;  // file order
    std::string Sorted;                            // names after the sort
  } cases[] = {
      {"empty", {}, ""},
      {"one entry", {{'A', 5}}, "A"},
      {"two reversed", {{'A', 1}, {'B', 2}}, "BA"},
      {"ascending", {{'A', 1}, {'B', 2}, {'C', 3}, {'D', 4}, {'E', 5}}, "EDCBA"},
      {"all equal: never exchanged", {{'A', 2}, {'B', 2}, {'C', 2}}, "ABC"},
      {"equal scores met at gap 1 keep their order", {{'A', 5}, {'B', 1}, {'C', 5}}, "ACB"},
      // At gap 2 A and C change places and C passes B, which has the same score: the two
      // fives end in the order C, B.
      {"equal scores crossed by a wide gap", {{'A', 1}, {'B', 5}, {'C', 5}, {'D', 0}}, "CBAD"},
      {"mixed, with three threes",
       {{'A', 3}, {'B', 7}, {'C', 3}, {'D', 9}, {'E', 7}, {'F', 0}, {'G', 3}},
       "DBECAGF"},
  };
  for (const Case& c : cases) {
    std::vector<InterBbsEntry> entries;
    for (const auto& [name, score] : c.Entries)
      entries.push_back(Entry(std::string(1, name), score));
    SortInterBbsStandings(entries);
    std::string sorted;
    for (const InterBbsEntry& entry : entries) sorted += entry.Name[0];
    EXPECT_EQ(sorted, c.Sorted) << c.What;
  }
}

// The Shell sort as the standings have always been ordered by, exchange by exchange, kept here as
// the reference: positions from 1, entry k is entries[k - 1].
void ReferenceShellSort(std::vector<InterBbsEntry>& entries) {
  const std::size_t count = entries.size();
  std::size_t gap = count;
  while (gap > 1) {
    gap /= 2;
    for (std::size_t i = 1; i + gap <= count; ++i) {
      for (std::size_t j = i; j >= 1; j -= gap) {
        if (entries[j - 1].Score >= entries[j + gap - 1].Score) break;
        std::swap(entries[j - 1], entries[j + gap - 1]);
        if (j <= gap) break;
      }
    }
  }
}

TEST(InterBbsSortTest, SameOrderAsTheReferenceOnManyEqualScores) {
  std::mt19937 random(12);
  // Sizes around powers of two, where the halving gaps line up, and a few hundred players on
  // each score; damaged scores (not a number) and infinities in some rounds.
  for (const int n : {2, 3, 31, 64, 65, 1000, 4096, 5000}) {
    for (const int distinct : {1, 3, 17}) {
      std::vector<InterBbsEntry> entries;
      for (int i = 0; i < n; ++i) {
        double score = static_cast<double>(random() % static_cast<unsigned>(distinct));
        if (distinct == 17 && random() % 50 == 0) {
          score = random() % 2 == 0 ? std::numeric_limits<double>::quiet_NaN()
                                    : -std::numeric_limits<double>::infinity();
        }
        entries.push_back(Entry("P" + std::to_string(i), score));
      }
      std::vector<InterBbsEntry> reference = entries;
      ReferenceShellSort(reference);
      SortInterBbsStandings(entries);
      ASSERT_EQ(entries.size(), reference.size());
      for (std::size_t k = 0; k < entries.size(); ++k) {
        ASSERT_EQ(entries[k].Name, reference[k].Name)
            << n << " entries, " << distinct << " scores, place " << k;
      }
    }
  }
}

TEST(InterBbsSortTest, TheLeadingScoreIsTheOneTheSortPutsFirst) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* What;
    std::vector<double> Scores;
    bool NeedsTheSort;
    double Top;  // when it does not
  } cases[] = {
      {"none", {}, false, 0.0},
      {"the highest", {3, 9, -2, 9, 4}, false, 9},
      {"all below zero", {-5, -1, -3}, false, -1},
      {"infinities", {-inf, 2, inf}, false, inf},
      {"a score that is not a number", {1, nan, 2}, true, 0},
      {"both zeros highest", {0.0, -1, -0.0}, true, 0},
      {"both zeros below the highest", {0.0, 5, -0.0}, false, 5},
  };
  for (const Case& c : cases) {
    LeadingScore top;
    for (const double score : c.Scores) top.Add(score);
    EXPECT_EQ(top.NeedsTheSort(), c.NeedsTheSort) << c.What;
    if (!c.NeedsTheSort) {
      EXPECT_EQ(top.Highest(), c.Top) << c.What;
    }
  }
  // Only minus zeros: the top is -0 itself, as the sort would give.
  LeadingScore minusZeros;
  for (int i = 0; i < 3; ++i) minusZeros.Add(-0.0);
  EXPECT_FALSE(minusZeros.NeedsTheSort());
  EXPECT_TRUE(std::signbit(minusZeros.Highest()));

  // Against the sort itself, bit for bit, wherever it is not needed.
  std::mt19937 random(5);
  const std::vector<double> pool = {0.0, -0.0, 1, -1, 7, inf, -inf, 2.5, nan};
  int compared = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<double> scores(random() % 9 + 1);
    for (double& score : scores) score = pool[random() % (round % 2 == 0 ? pool.size() : 4)];
    LeadingScore top;
    for (const double score : scores) top.Add(score);
    if (top.NeedsTheSort()) continue;
    const double first = scores[InterBbsSortOrder(scores).front()];
    EXPECT_EQ(std::bit_cast<std::uint64_t>(top.Highest()), std::bit_cast<std::uint64_t>(first))
        << "round " << round;
    ++compared;
  }
  EXPECT_GT(compared, 1000) << "the rounds must mostly be ones the sort need not decide";
}

TEST(InterBbsSortTest, AnEntryMovesWithAllItsFields) {
  std::vector<InterBbsEntry> entries = {Entry("LOW", 1, "FIRST BBS", "01-01"),
                                        Entry("HIGH", 9, "SECOND BBS", "02-02")};
  entries[1].Location = "NYC";
  entries[1].Plays = "   12";
  SortInterBbsStandings(entries);
  EXPECT_EQ(platform::TrimRight(entries[0].Name), "HIGH");
  EXPECT_EQ(platform::TrimRight(entries[0].Bbs), "SECOND BBS");
  EXPECT_EQ(entries[0].Date, "02-02");
  EXPECT_EQ(entries[0].Location, "NYC");
  EXPECT_EQ(entries[0].Plays, "   12");
}

TEST(InterBbsCopyTest, ANewPlayerIsAppendedAsANewEntry) {
  std::vector<InterBbsEntry> entries = {Entry("SOMEONE", 50, "OTHER BBS")};
  const std::vector<std::size_t> changed = CopyPlayersToEntries(
      entries, std::vector{Player("JOHN DOE", 106, "02-15-96", 3)}, "My BBS", "02");
  EXPECT_EQ(changed, std::vector<std::size_t>{1});
  ASSERT_EQ(entries.size(), 2u);
  const InterBbsEntry& entry = entries[1];
  EXPECT_EQ(entry.Bbs, platform::FitField("My BBS", 35));
  EXPECT_EQ(entry.Name, platform::FitField("JOHN DOE", 25));
  EXPECT_EQ(entry.Score, 106);
  EXPECT_EQ(entry.GameTag, "MARLO0  ");
  EXPECT_EQ(entry.Date, "02-15");
  EXPECT_EQ(entry.Reserved81, " ");
  EXPECT_EQ(entry.Location, "   ");
  EXPECT_EQ(entry.Plays, "    3");
  EXPECT_EQ(entry.Reserved90, std::string(41, ' '));
}

TEST(InterBbsCopyTest, AnEntryOfThisMonthIsRewrittenInPlace) {
  struct Case {
    const char* What;
    std::string StoredName, StoredBbs, StoredDate;
    std::string PlayerName, BbsName;
    bool Updated;
    std::size_t Entries;  // afterwards
  } cases[] = {
      {"same name and BBS", "JOHN DOE", "MY BBS", "02-01", "JOHN DOE", "MY BBS", true, 2},
      {"case and blanks differ", "john doe", "my bbs   ", "02-01", "JOHN DOE", "MY BBS", true, 2},
      {"entry of an earlier month: left alone, no second entry", "JOHN DOE", "MY BBS", "01-30",
       "JOHN DOE", "MY BBS", false, 2},
      {"same name at another BBS: a new entry", "JOHN DOE", "OTHER BBS", "02-01", "JOHN DOE",
       "MY BBS", false, 3},
      {"a name longer than the field matches on 25 characters", "A VERY LONG PLAYER NAME O",
       "MY BBS", "02-01", "A VERY LONG PLAYER NAME OF THIRTY", "MY BBS", true, 2},
      {"a BBS name longer than the field matches on 35 characters", "JOHN DOE",
       "THE BOARD WITH A NAME FAR TOO LONG ", "02-01", "JOHN DOE",
       "THE BOARD WITH A NAME FAR TOO LONG TO STORE", true, 2},
  };
  for (const Case& c : cases) {
    std::vector<InterBbsEntry> entries = {Entry("SOMEONE", 50, "OTHER BBS"),
                                          Entry(c.StoredName, 10, c.StoredBbs, c.StoredDate)};
    entries[1].Location = "NYC";
    entries[1].Unused131.fill('#');
    const InterBbsEntry stored = entries[1];
    const std::vector<std::size_t> changed = CopyPlayersToEntries(
        entries, std::vector{Player(c.PlayerName, 200, "02-15-96", 7)}, c.BbsName, "02");
    ASSERT_EQ(entries.size(), c.Entries) << c.What;
    const InterBbsEntry& entry = entries[1];
    if (c.Updated) {
      EXPECT_EQ(changed, std::vector<std::size_t>{1}) << c.What;
      EXPECT_EQ(entry.Score, 200) << c.What;
      EXPECT_EQ(entry.Date, "02-15") << c.What;
      EXPECT_EQ(entry.Plays, "    7") << c.What;
      EXPECT_EQ(entry.Bbs, platform::FitField(c.BbsName, 35)) << c.What;
      EXPECT_EQ(entry.Name, stored.Name) << c.What << ": the stored name stays";
      EXPECT_EQ(entry.Location, "NYC") << c.What;
      EXPECT_EQ(entry.Unused131, stored.Unused131) << c.What;
    } else {
      EXPECT_EQ(EncodeInterBbsEntry(entry), EncodeInterBbsEntry(stored)) << c.What;
      const std::vector<std::size_t> appended =
          c.Entries == 3 ? std::vector<std::size_t>{2} : std::vector<std::size_t>{};
      EXPECT_EQ(changed, appended) << c.What;
    }
    EXPECT_EQ(platform::TrimRight(entries[0].Name), "SOMEONE") << c.What;
    EXPECT_EQ(entries[0].Score, 50) << c.What;
  }
}

TEST(InterBbsCopyTest, AnEntryThatAlreadyHoldsThePlayerIsNotWrittenAgain) {
  std::vector<InterBbsEntry> entries;
  const std::vector players = {Player("ANN", 10), Player("BOB", 20)};
  CopyPlayersToEntries(entries, players, "MY BBS", "02");
  const std::vector<InterBbsEntry> copied = entries;
  EXPECT_EQ(CopyPlayersToEntries(entries, players, "MY BBS", "02"), std::vector<std::size_t>{});
  EXPECT_EQ(CopyPlayersToEntries(entries, std::vector{Player("ANN", 10), Player("BOB", 25)},
                                 "MY BBS", "02"),
            std::vector<std::size_t>{1});
  EXPECT_EQ(entries[0], copied[0]);
  EXPECT_EQ(entries[1].Score, 25);
}

TEST(InterBbsCopyTest, TwoRecordsOfOneNameShareOneEntry) {
  std::vector<InterBbsEntry> entries;
  const std::vector<std::size_t> changed = CopyPlayersToEntries(
      entries, std::vector{Player("ANN", 10), Player("BOB", 20), Player("ann", 30)}, "MY BBS",
      "02");
  EXPECT_EQ(changed, (std::vector<std::size_t>{0, 1}));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Score, 30) << "the later record found the entry the first one made";
  EXPECT_EQ(platform::TrimRight(entries[0].Name), "ANN");
}

TEST(InterBbsCopyTest, TheFirstOfTwoMatchingEntriesIsTheOneUpdated) {
  std::vector<InterBbsEntry> entries = {Entry("ANN", 1), Entry("ANN", 2)};
  const std::vector<std::size_t> changed =
      CopyPlayersToEntries(entries, std::vector{Player("ANN", 99)}, "MY BBS", "02");
  EXPECT_EQ(changed, std::vector<std::size_t>{0});
  EXPECT_EQ(entries[0].Score, 99);
  EXPECT_EQ(entries[1].Score, 2);
}

TEST(InterBbsTextTest, ScoreColumnsAndThePriorWinnersScore) {
  EXPECT_EQ(WholeScoreColumn(106, 6), "   106");
  EXPECT_EQ(WholeScoreColumn(2500.75, 8), "    2500");
  EXPECT_EQ(WholeScoreColumn(-0.5, 6), "     0");
  EXPECT_EQ(WholeScoreColumn(12345678, 6), "12345678") << "widened, not cut";
  EXPECT_EQ(PriorScoreText(0), "0");
  EXPECT_EQ(PriorScoreText(1234), "1234");
  EXPECT_EQ(PriorScoreText(12.5), "12.5");
}

TEST(InterBbsTextTest, TheCallersEntryIsTheirNameAtThisBbs) {
  EXPECT_TRUE(IsCallersEntry(Entry("JOHN DOE", 1, "MY BBS"), "john doe     ", "My Bbs"));
  EXPECT_FALSE(IsCallersEntry(Entry("JOHN DOE", 1, "OTHER BBS"), "JOHN DOE", "MY BBS"));
  EXPECT_FALSE(IsCallersEntry(Entry("JOHN DO", 1, "MY BBS"), "JOHN DOE", "MY BBS"));
}

}  // namespace
}  // namespace marlo::records
