#include "sysop/league_merge.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messages/store/new_note.h"
#include "platform/text_field.h"
#include "records/interbbs_standings.h"
#include "sysop/top_ten.h"

namespace marlo::sysop {
namespace {

constexpr char kHere[] = "Board Here";

records::InterBbsEntry Entry(const std::string& bbs, const std::string& name, double score,
                             const std::string& date = "02-14") {
  records::InterBbsEntry e;
  e.Bbs = platform::FitField(bbs, 35);
  e.Name = platform::FitField(name, 25);
  e.Score = score;
  e.Date = date;
  return e;
}

messages::MessageRecord Note(const std::string& from, const std::string& fromBbs,
                             const std::string& to, const std::string& toBbs) {
  return messages::NewNote({.ToName = to,
                            .ToBbs = toBbs,
                            .Subject = "HI",
                            .FromPlayerName = from,
                            .FromBbs = fromBbs,
                            .SentDate = "02-14-1996"},
                           "hello");
}

LeaguePacket Packet(const std::string& bbs, const std::string& time, int sequence,
                    std::vector<records::InterBbsEntry> entries,
                    std::vector<messages::MessageRecord> notes = {}) {
  return LeaguePacket{bbs, time, sequence, std::move(entries), std::move(notes)};
}

LeagueMergeInput Input(std::vector<records::InterBbsEntry> entries, LeagueState state = {},
                       const std::string& yearMonth = "199602") {
  LeagueMergeInput input;
  input.Entries = std::move(entries);
  input.State = std::move(state);
  input.State.Month = input.State.Month.empty() ? yearMonth : input.State.Month;
  input.ThisBbs = kHere;
  input.YearMonth = yearMonth;
  return input;
}

std::vector<std::string> Names(const std::vector<records::InterBbsEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) {
    names.push_back(std::string(platform::TrimRight(e.Bbs)) + "/" +
                    std::string(platform::TrimRight(e.Name)));
  }
  return names;
}

TEST(LeagueMergeTest, EachBbsKeepsTheEntriesOfItsNewestPacket) {
  const std::vector<LeaguePacket> packets = {
      Packet("Board B", "19960214230000", 4, {Entry("Board B", "OLD B", 5)}),
      Packet("Board B", "19960215010000", 5, {Entry("Board B", "NEW B", 7)}),
      Packet("Board C", "19960215010000", 1, {Entry("Board C", "CARL", 9)}),
  };
  const LeagueMergeResult r =
      MergeLeague(Input({Entry(kHere, "ANN", 1), Entry("Board B", "GONE B", 3),
                         Entry("board b ", "ALSO GONE", 3)}),
                  packets);
  EXPECT_EQ(Names(r.Entries),
            (std::vector<std::string>{"Board Here/ANN", "Board B/NEW B", "Board C/CARL"}));
  EXPECT_FALSE(r.Outcomes[0].EntriesTaken);
  EXPECT_TRUE(r.Outcomes[1].EntriesTaken);
  EXPECT_EQ(r.State.Newest.at("BOARD B").Sequence, 5);

  // Later, the older packet arrives again on its own: it changes no entry.
  const LeagueMergeResult again =
      MergeLeague(Input(r.Entries, r.State), std::span(packets).first(1));
  EXPECT_EQ(Names(again.Entries), Names(r.Entries));
  EXPECT_FALSE(again.Outcomes[0].EntriesTaken);
  EXPECT_TRUE(again.Outcomes[0].SeenBefore);
}

TEST(LeagueMergeTest, ThisBbssOwnEntriesAreTheDoors) {
  const LeaguePacket forged = Packet("Board B", "19960215010000", 1, {Entry("Board B", "BOB", 1)});
  const LeagueMergeResult r = MergeLeague(Input({Entry(kHere, "ANN", 40)}), std::span(&forged, 1));
  EXPECT_EQ(Names(r.Entries), (std::vector<std::string>{"Board Here/ANN", "Board B/BOB"}));
}

TEST(LeagueMergeTest, NotesToThisBbsAreDeliveredOnceHoweverOftenThePacketComes) {
  const LeaguePacket packet =
      Packet("Board B", "19960215010000", 3, {},
             {Note("BOB", "Board B", "ANN", "Board Here"), Note("BOB", "Board B", "SUE", "Board C"),
              Note("BOB", "Board B", "JOE", "BOARD HERE")});
  const std::vector<LeaguePacket> twice = {packet, packet};
  const LeagueMergeResult r = MergeLeague(Input({}), twice);
  ASSERT_EQ(r.NotesToDeliver.size(), 2u) << "the one for Board C is not passed on";
  EXPECT_EQ(r.NotesToDeliver[1].ToBbs, platform::FitField(kHere, 35))
      << "stored under this BBS's name as the door compares it";
  EXPECT_EQ(r.Outcomes[0].NotesDelivered, 2u);
  EXPECT_TRUE(r.Outcomes[1].SeenBefore);

  const LeagueMergeResult later = MergeLeague(Input({}, r.State), std::span(&packet, 1));
  EXPECT_TRUE(later.NotesToDeliver.empty());
}

TEST(LeagueMergeTest, TheFirstImportOfAMonthNamesLastMonthsWinnerAndRemovesOldEntries) {
  LeagueState state;
  state.Month = "199602";
  const LeaguePacket march =
      Packet("Board B", "19960301020000", 9, {Entry("Board B", "BOB", 0, "03-01")});
  const LeagueMergeResult r =
      MergeLeague(Input({Entry(kHere, "ANN", 300, "02-27"), Entry("Board C", "CARL", 450, "02-28"),
                         Entry("Board C", "CATHY", 450, "02-29"), Entry(kHere, "AL", 2, "03-01")},
                        state, "199603"),
                  std::span(&march, 1));
  EXPECT_EQ(r.Header.PriorMonth, "02");
  EXPECT_EQ(r.Header.PriorWinnerName, platform::FitField("CARL", 25)) << "first of equal best";
  EXPECT_EQ(r.Header.PriorWinnerScore, 450);
  EXPECT_EQ(r.Header.PriorWinnerBbs, platform::FitField("Board C", 35));
  EXPECT_EQ(r.EntriesRemoved, 3u);
  EXPECT_EQ(Names(r.Entries), (std::vector<std::string>{"Board Here/AL", "Board B/BOB"}));
  EXPECT_EQ(r.State.Month, "199603");

  // A packet of February that comes late still crowns its better player.
  const LeaguePacket late =
      Packet("Board D", "19960229235900", 2, {Entry("Board D", "DORA", 999, "02-29")});
  LeagueMergeInput next = Input(r.Entries, r.State, "199603");
  next.Header = r.Header;
  const LeagueMergeResult r2 = MergeLeague(next, std::span(&late, 1));
  EXPECT_EQ(r2.Header.PriorWinnerName, platform::FitField("DORA", 25));
  EXPECT_EQ(r2.EntriesRemoved, 1u);

  // The next month without any score: nobody is last month's winner.
  LeagueMergeInput april = Input({Entry(kHere, "AL", 0, "03-02")}, r2.State, "199604");
  april.Header = r2.Header;
  const LeagueMergeResult r3 = MergeLeague(april, std::span(&late, 0));
  EXPECT_EQ(r3.Header.PriorWinnerName, platform::FitField("No Prior Month High Score", 25));
  EXPECT_EQ(r3.Header.PriorMonth, "03");
}

TEST(LeagueStateTest, StateReadsBackAndSkipsDamagedLines) {
  LeagueState state;
  state.Exported = 12;
  state.Month = "199602";
  state.Newest["BOARD B"] = PacketMark{"19960215010000", 5, "Board B"};
  state.Seen = {{"BOARD B", 4}, {"BOARD B", 5}, {"THE OTHER ONE", 1}};
  EXPECT_EQ(ParseLeagueState(FormatLeagueState(state)), state);

  const LeagueState damaged = ParseLeagueState(
      "MARLO LEAGUE 1\nEXPORTED x\nNEWEST 1996 5 Board B\nSEEN 4\nSEEN 2 Board  Z \nGARBAGE\n");
  EXPECT_EQ(damaged.Exported, 0);
  EXPECT_TRUE(damaged.Newest.empty());
  EXPECT_EQ(damaged.Seen, (std::set<std::pair<std::string, std::int32_t>>{{"BOARD  Z", 2}}));
}

TEST(LeagueMergeTest, PreviousMonthWrapsAtJanuary) {
  EXPECT_EQ(PreviousMonth("199601"), "12");
  EXPECT_EQ(PreviousMonth("199611"), "10");
}

}  // namespace
}  // namespace marlo::sysop

namespace marlo::sysop {
namespace {

// The top ten follows the door's standings order exactly, equal scores included.
TEST(TopTenTest, OrderIsTheDoorsStandingsOrder) {
  std::vector<records::InterBbsEntry> entries;
  for (int k = 0; k < 40; ++k)
    entries.push_back(Entry("Board", "P" + std::to_string(k), (k * 37) % 7));
  std::vector<records::InterBbsEntry> sorted = entries;
  records::SortInterBbsStandings(sorted);
  std::vector<double> scores;
  for (const auto& e : entries) scores.push_back(e.Score);
  const std::vector<std::size_t> order = StandingsOrder(scores);
  ASSERT_EQ(order.size(), sorted.size());
  for (std::size_t k = 0; k < order.size(); ++k)
    EXPECT_EQ(entries[order[k]].Name, sorted[k].Name) << k;

  const std::string text = TopTenText(entries);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 10);
  EXPECT_NE(text.find(" 1  " + platform::FitField(sorted[0].Name, 25)), std::string::npos) << text;
}

}  // namespace
}  // namespace marlo::sysop
