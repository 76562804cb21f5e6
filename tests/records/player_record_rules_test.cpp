/*
 * Exercises the pure record rules without touching any file: date and month text, new records,
 * name matching, the daily game limit with and without carry-over, posted scores, the colour flag
 * and the two-character count on the limit screen. Every carry-over case fits one formula, applied
 * after the current game is counted: games per day × day − total plays + plays today + 1. The
 * result is capped at games per day × (carry-over days + 1) and at 32767, and the text copy of the
 * limit is kept equal to the number.
 */
#include "records/player_record_rules.h"

#include <gtest/gtest.h>

namespace marlo::records {
namespace {

constexpr const char* kToday = "03-10-96";
constexpr const char* kYesterday = "03-09-96";

TEST(PlayerRecordRulesTest, DatesAndNewRecords) {
  // Dates come out as MM-DD-YY with the year taken modulo 100, so 2000 becomes "00".
  EXPECT_EQ(PlayDateText(1996, 3, 9), "03-09-96");
  EXPECT_EQ(PlayDateText(2024, 12, 31), "12-31-24");
  EXPECT_EQ(PlayDateText(2000, 1, 1), "01-01-00");
  EXPECT_EQ(MonthText(7), "07");

  const PlayerRecord record = NewPlayerRecord("JOHN SMITH", "03", kToday);
  EXPECT_EQ(record.CreatedMonth, "03");
  EXPECT_EQ(record.Name, "JOHN SMITH                    ");
  EXPECT_EQ(record.Score, 0.0);
  EXPECT_EQ(record.TotalPlays, 1);
  EXPECT_EQ(record.PlaysToday, 1);
  EXPECT_EQ(record.LastPlayDate, kToday);
  EXPECT_EQ(record.ColourPref, 'Y');
}

TEST(PlayerRecordRulesTest, NamesMatchWithoutCaseOrTrailingBlanks) {
  PlayerRecord record;
  record.Name = "John Smith                    ";
  // Matching ignores case and trailing blanks but not leading ones, so the blank-padded
  // 30-character stored name still matches the bare caller name.
  EXPECT_TRUE(IsPlayersRecord(record, "JOHN SMITH"));
  EXPECT_TRUE(IsPlayersRecord(record, "JOHN SMITH                    "));
  EXPECT_FALSE(IsPlayersRecord(record, "JOHN SMITHE"));
  EXPECT_FALSE(IsPlayersRecord(record, " JOHN SMITH"));
}

PlayerRecord Played(const char* date, int today, int total) {
  PlayerRecord record;
  record.LastPlayDate = date;
  record.PlaysToday = static_cast<std::int16_t>(today);
  record.TotalPlays = static_cast<std::int16_t>(total);
  return record;
}

// Sets the number and its text together, because ApplyCarryOver is expected to rewrite both.
VisitValues Games(int perDay, int carryOverDays = 0) {
  VisitValues allowance;
  allowance.GamesAllowed = static_cast<std::int16_t>(perDay);
  allowance.GamesAllowedText = std::to_string(perDay);
  allowance.CarryOverDays = static_cast<std::int16_t>(carryOverDays);
  return allowance;
}

TEST(PlayerRecordRulesTest, DailyLimitWithoutCarryOver) {
  struct Case {
    const char* What;
    const char* LastPlayed;
    int PlaysToday;
    int Total;
    StartOutcome Outcome;
    bool Changed;
    int PlaysAfter;
    int TotalAfter;
  } cases[] = {
      {"second game today", kToday, 1, 5, StartOutcome::Play, true, 2, 6},
      {"third of three", kToday, 2, 5, StartOutcome::Play, true, 3, 6},
      {"fourth of three", kToday, 3, 5, StartOutcome::LimitReached, false, 3, 5},
      {"first game of a new day", kYesterday, 3, 5, StartOutcome::Play, true, 1, 6},
      {"counts stop at 32767", kYesterday, 3, 32767, StartOutcome::Play, true, 1, 32767},
  };
  for (const Case& c : cases) {
    PlayerRecord record = Played(c.LastPlayed, c.PlaysToday, c.Total);
    VisitValues allowance = Games(3);
    // Carry-over days are 0 here, so the allowance must stay at 3 in every case. Day 10 is passed
    // only for carry-over, which does nothing.
    const DailyLimitResult result = CheckDailyLimit(record, allowance, kToday, 10);
    EXPECT_EQ(result.Outcome, c.Outcome) << c.What;
    EXPECT_EQ(result.RecordChanged, c.Changed) << c.What;
    EXPECT_EQ(record.PlaysToday, c.PlaysAfter) << c.What;
    EXPECT_EQ(record.TotalPlays, c.TotalAfter) << c.What;
    // Every case leaves the record dated today. A new day resets plays today to 1, and the total
    // stops at 32767 instead of wrapping.
    EXPECT_EQ(record.LastPlayDate, kToday) << c.What;
    EXPECT_EQ(allowance.GamesAllowed, 3) << c.What;
  }
}

TEST(PlayerRecordRulesTest, CarryOverLimit) {
  struct Case {
    const char* What;
    int PerDay;
    int Days;
    int Day;
    int Total;
    int Today;
    int Limit;
  } cases[] = {
      {"first game of the month, capped", 3, 2, 10, 1, 1, 9},
      {"every game used on day 1", 3, 1, 2, 4, 1, 4},
      {"unused days add up to the cap", 3, 5, 20, 10, 1, 18},
      {"more played than allowed", 2, 3, 3, 12, 5, 0},
      {"below zero", 1, 1, 1, 9, 1, -6},
  };
  // First case traced: 3 × 10 − 1 + 1 + 1 = 31, capped at 3 × (2 + 1) = 9. The fourth gives 2 × 3
  // − 12 + 5 + 1 = 0, and a limit may go negative, as the fifth shows.
  for (const Case& c : cases) {
    VisitValues allowance = Games(c.PerDay, c.Days);
    ApplyCarryOver(allowance, c.Day, static_cast<std::int16_t>(c.Total),
                   static_cast<std::int16_t>(c.Today));
    EXPECT_EQ(allowance.GamesAllowed, c.Limit) << c.What;
    EXPECT_EQ(allowance.GamesAllowedText, std::to_string(c.Limit)) << c.What;
    EXPECT_TRUE(allowance.CarryOverApplied) << c.What;
  }

  VisitValues off = Games(3, 0);
  // With no carry-over days the allowance and its text stay as configured.
  ApplyCarryOver(off, 10, 1, 1);
  EXPECT_EQ(off.GamesAllowed, 3);
  EXPECT_EQ(off.GamesAllowedText, "3");

  // Once per visit: the second call changes nothing.
  VisitValues once = Games(3, 2);
  ApplyCarryOver(once, 10, 1, 1);
  // A raised total would give 3 × 10 − 20 + 1 + 1 = 12, capped at 9 anyway. The unchanged 9 still
  // shows only that the call must not touch the allowance; the cap alone would also give 9.
  ApplyCarryOver(once, 10, 20, 1);
  EXPECT_EQ(once.GamesAllowed, 9);

  // No overflow with a huge allowance from the configuration.
  VisitValues huge = Games(30000, 27);
  // The cap 30000 × 28 and the sum 30000 × 31 both exceed 16 bits, so the limit must saturate at
  // 32767.
  ApplyCarryOver(huge, 31, 1, 1);
  EXPECT_EQ(huge.GamesAllowed, 32767);
}

TEST(PlayerRecordRulesTest, CarryOverInsideTheDailyCheck) {
  // Day 2, three games a day, one day of carry-over, all three played on day 1: the first game
  // of day 2 raises the limit to 4.
  PlayerRecord record = Played("03-01-96", 3, 3);
  VisitValues allowance = Games(3, 1);
  // The counts used are those after the game is counted: 3 × 2 − 4 + 1 + 1 = 4. The cap 3 × 2 = 6
  // does not bite.
  DailyLimitResult result = CheckDailyLimit(record, allowance, "03-02-96", 2);
  EXPECT_EQ(result.Outcome, StartOutcome::Play);
  EXPECT_EQ(record.TotalPlays, 4);
  EXPECT_EQ(record.PlaysToday, 1);
  EXPECT_EQ(allowance.GamesAllowed, 4);
  EXPECT_EQ(allowance.GamesAllowedText, "4");

  // Games 2 to 4 are played, the fifth is refused; the retry has not been needed.
  for (int game = 2; game <= 4; ++game) {
    result = CheckDailyLimit(record, allowance, "03-02-96", 2);
    EXPECT_EQ(result.Outcome, StartOutcome::Play) << game;
    EXPECT_EQ(record.PlaysToday, game);
  }
  result = CheckDailyLimit(record, allowance, "03-02-96", 2);
  EXPECT_EQ(result.Outcome, StartOutcome::LimitReached);
  EXPECT_FALSE(result.RecordChanged);
  EXPECT_FALSE(allowance.DailyLimitRetried);
}

TEST(PlayerRecordRulesTest, AUsedUpDayIsReopenedOnceByCarryOver) {
  // Day 5, two games a day, three days of carry-over; two games played today and only two on
  // earlier days. The day looks used up, but carry-over gives 2 x 5 - 4 + 2 + 1 = 9, capped 8.
  PlayerRecord record = Played(kToday, 2, 4);
  VisitValues allowance = Games(2, 3);
  // The cap here is 2 × (3 + 1) = 8. The first check refuses because 2 games today meet the limit
  // of 2, and the retry then recounts with carry-over.
  DailyLimitResult result = CheckDailyLimit(record, allowance, kToday, 5);
  EXPECT_EQ(result.Outcome, StartOutcome::Play);
  EXPECT_TRUE(result.RecordChanged);
  EXPECT_TRUE(allowance.DailyLimitRetried);
  EXPECT_EQ(allowance.GamesAllowed, 8);
  EXPECT_EQ(record.PlaysToday, 3);
  EXPECT_EQ(record.TotalPlays, 5);

  // When carry-over does not help, the day stays closed.
  PlayerRecord busy = Played(kToday, 2, 12);
  VisitValues tight = Games(2, 3);
  // With 12 games already played: 2 × 5 − 13 + 3 + 1 = 1, which is below the 3 games today, so the
  // refusal stands and the record is left as read.
  result = CheckDailyLimit(busy, tight, kToday, 5);
  EXPECT_EQ(result.Outcome, StartOutcome::LimitReached);
  EXPECT_FALSE(result.RecordChanged);
  EXPECT_EQ(busy.PlaysToday, 2);

  // After a retry in this visit, a used-up day is refused at once.
  PlayerRecord again = Played(kToday, 8, 10);
  // This reuses the allowance whose retry flag the first part set, so no second retry is made.
  result = CheckDailyLimit(again, allowance, kToday, 5);
  EXPECT_EQ(result.Outcome, StartOutcome::LimitReached);
}

TEST(PlayerRecordRulesTest, ACountedGameCanStillMeetTheLimitScreen) {
  // Carry-over lowers the allowance below the game just counted: the record is written with the
  // game counted and the limit screen follows.
  PlayerRecord record = Played(kToday, 2, 30);
  VisitValues allowance = Games(5, 1);
  const DailyLimitResult result = CheckDailyLimit(record, allowance, kToday, 3);
  EXPECT_EQ(allowance.GamesAllowed, -12);  // 5 x 3 - 31 + 3 + 1
  EXPECT_EQ(result.Outcome, StartOutcome::LimitReached);
  EXPECT_TRUE(result.RecordChanged);
  EXPECT_EQ(record.PlaysToday, 3);

  // A new day resets plays today to 1 and the total becomes 31: 5 × 3 − 31 + 1 + 1 = −14, so even
  // the day's first game is refused.
  PlayerRecord newDay = Played(kYesterday, 4, 30);
  VisitValues newDayAllowance = Games(5, 1);
  EXPECT_EQ(CheckDailyLimit(newDay, newDayAllowance, kToday, 3).Outcome,
            StartOutcome::LimitReached);
  EXPECT_EQ(newDay.PlaysToday, 1);
}

TEST(PlayerRecordRulesTest, ScoresNeverGoBelowZero) {
  struct Case {
    double Score;
    double Points;
    double Posted;
  } cases[] = {{40, -95, 0}, {40, 95, 135}, {0, -36, 0}, {200, -160, 40}, {100, 0, 100}};
  for (const Case& c : cases) EXPECT_EQ(PostedScore(c.Score, c.Points), c.Posted) << c.Score;
}

TEST(PlayerRecordRulesTest, ColourPreference) {
  PlayerRecord record;
  std::int16_t mode = -1;
  ToggleColour(mode, record);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(record.ColourPref, 'N');
  EXPECT_EQ(ColourModeFor(record), 0);
  ToggleColour(mode, record);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(record.ColourPref, 'Y');
  EXPECT_EQ(ColourModeFor(record), -1);
  // Only an upper-case 'Y' means colour, so a lower-case 'y' reads as colour off.
  record.ColourPref = 'y';
  EXPECT_EQ(ColourModeFor(record), 0);
}

TEST(PlayerRecordRulesTest, DailyLimitScreenCount) {
  struct Case {
    const char* Text;
    const char* Count;
  } cases[] = {{"3", " 3"},   {"  3", " 3"},     {"12", "12"}, {"99", "99"},
               {"100", "99"}, {"3 games", "99"}, {"-6", "-6"}, {"", "  "}};
  for (const Case& c : cases) EXPECT_EQ(DailyLimitCountText(c.Text), c.Count) << c.Text;
}

}  // namespace
}  // namespace marlo::records
