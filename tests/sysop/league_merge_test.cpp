#include "sysop/league_merge.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text_field.h"
#include "records/interbbs_standings.h"
#include "sysop/league_state.h"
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

LeaguePacket Packet(const std::string& bbs, const std::string& time, int sequence,
                    std::vector<records::InterBbsEntry> entries) {
  return LeaguePacket{bbs, time, sequence, std::move(entries), {}, {}, {}};
}

std::vector<PacketMark> Marks(const std::vector<LeaguePacket>& packets) {
  std::vector<PacketMark> marks;
  for (const LeaguePacket& p : packets) marks.push_back(p.Mark());
  return marks;
}

records::InterBbsContent Content(std::vector<records::InterBbsEntry> entries,
                                 const std::string& leagueMonth = "199602") {
  records::InterBbsContent content;
  content.Header.LeagueMonth = leagueMonth;
  content.Entries = std::move(entries);
  return content;
}

std::vector<std::string> Names(const std::vector<records::InterBbsEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) {
    names.push_back(std::string(platform::TrimRight(e.Bbs)) + "/" +
                    std::string(platform::TrimRight(e.Name)));
  }
  return names;
}

using enum PacketFate;

TEST(LeagueMergeTest, EachBbsKeepsTheEntriesOfItsNewestPacket) {
  const std::vector<LeaguePacket> packets = {
      Packet("Board B", "19960214230000", 4, {Entry("Board B", "OLD B", 5)}),
      Packet("Board B", "19960215010000", 5, {Entry("Board B", "NEW B", 7)}),
      Packet("Board C", "19960215010000", 1, {Entry("Board C", "CARL", 9)}),
      Packet("board b", "19960215010000", 5, {Entry("Board B", "NEW B", 7)}),
  };
  std::vector<PacketFate> fates = ChoosePackets(Marks(packets), {});
  EXPECT_EQ(fates, (std::vector{kOlder, kTaken, kTaken, kAlreadyTaken}));
  records::InterBbsContent content = Content({Entry(kHere, "ANN", 1), Entry("Board B", "GONE B", 3),
                                              Entry("board b ", "ALSO GONE", 3)});
  MergeStandings(content, packets, fates, kHere, "199602", "");
  EXPECT_EQ(Names(content.Entries),
            (std::vector<std::string>{"Board Here/ANN", "Board B/NEW B", "Board C/CARL"}));

  // Later, the same packets arrive again: the older changes nothing, the newest was taken.
  const std::map<std::string, PacketMark> newest = {{"BOARD B", packets[1].Mark()},
                                                    {"BOARD C", packets[2].Mark()}};
  EXPECT_EQ(ChoosePackets(Marks(packets), newest),
            (std::vector{kOlder, kAlreadyTaken, kAlreadyTaken, kAlreadyTaken}));
  // A packet of the same time with a higher number is newer; one of a later time whatever its
  // number (a BBS that lost its state counts from 1 again).
  EXPECT_EQ(ChoosePackets(std::vector<PacketMark>{{"19960215010000", 6, "Board B"},
                                                  {"19960216000000", 1, "Board C"}},
                          newest),
            (std::vector{kTaken, kTaken}));
}

TEST(LeagueMergeTest, ThisBbssOwnEntriesAreTheDoorsAndAPacketWithoutRoomKeepsTheOld) {
  const std::vector<LeaguePacket> packets = {
      Packet("Board B", "19960215010000", 1, {Entry("Board B", "BOB", 1)}),
      Packet("Board C", "19960215010000", 1, {Entry("Board C", "C1", 1), Entry("Board C", "C2", 2)}),
  };
  std::vector<PacketFate> fates = ChoosePackets(Marks(packets), {});
  records::InterBbsContent content =
      Content({Entry(kHere, "ANN", 40), Entry("Board C", "OLD C", 3)});
  MergeStandings(content, packets, fates, kHere, "199602", "", /*maxEntries=*/3);
  EXPECT_EQ(fates, (std::vector{kTaken, kNoRoom}));
  EXPECT_EQ(Names(content.Entries),
            (std::vector<std::string>{"Board Here/ANN", "Board B/BOB", "Board C/OLD C"}));
}

// A BBS's entries need not lie together, nor be spelled alike: every one of them is replaced,
// and those of a packet without room come back after the packets before it, in their order.
TEST(LeagueMergeTest, EntriesOfOneBbsAnywhereInTheFileAreReplacedTogether) {
  const std::vector<LeaguePacket> packets = {
      Packet("Board B", "19960215010000", 1, {Entry("Board B", "NEW B", 1)}),
      Packet("Board C", "19960215010000", 1,
             {Entry("Board C", "C1", 1), Entry("Board C", "C2", 2), Entry("Board C", "C3", 3)}),
  };
  std::vector<PacketFate> fates = ChoosePackets(Marks(packets), {});
  records::InterBbsContent content =
      Content({Entry("Board B", "B1", 5), Entry("Board C", "OLD C1", 3), Entry(kHere, "ANN", 40),
               Entry("BOARD B  ", "B2", 6), Entry("Board D", "DAN", 7),
               Entry("board c", "OLD C2", 4)});
  MergeStandings(content, packets, fates, kHere, "199602", "", /*maxEntries=*/5);
  EXPECT_EQ(fates, (std::vector{kTaken, kNoRoom}));
  EXPECT_EQ(Names(content.Entries),
            (std::vector<std::string>{"Board Here/ANN", "Board D/DAN", "Board B/NEW B",
                                      "Board C/OLD C1", "board c/OLD C2"}));
}

TEST(LeagueMergeTest, TheMonthTurnsOnceNamingLastMonthsWinner) {
  const std::vector<LeaguePacket> march = {
      Packet("Board B", "19960301020000", 9, {Entry("Board B", "BOB", 0, "03-01")})};
  std::vector<PacketFate> fates = ChoosePackets(Marks(march), {});
  records::InterBbsContent content =
      Content({Entry(kHere, "ANN", 300, "02-27"), Entry("Board C", "CARL", 450, "02-28"),
               Entry("Board C", "CATHY", 450, "02-29"), Entry(kHere, "AL", 2, "03-01")});
  const StandingsMerge r = MergeStandings(content, march, fates, kHere, "199603", "");
  EXPECT_TRUE(r.PriorWinnerChanged);
  EXPECT_EQ(content.Header.PriorMonth, "02");
  EXPECT_EQ(content.Header.PriorWinnerName, platform::FitField("CARL", 25)) << "first of equal";
  EXPECT_EQ(content.Header.PriorWinnerScore, 450);
  EXPECT_EQ(content.Header.PriorWinnerBbs, platform::FitField("Board C", 35));
  EXPECT_EQ(content.Header.LeagueMonth, "199603");
  EXPECT_EQ(r.EntriesRemoved, 3u);
  EXPECT_EQ(Names(content.Entries), (std::vector<std::string>{"Board Here/AL", "Board B/BOB"}));

  // The same import again (its state was lost): the month has turned already.
  const records::InterBbsContent after = content;
  std::vector<PacketFate> again = ChoosePackets(Marks(march), {});
  const StandingsMerge r2 = MergeStandings(content, march, again, kHere, "199603", "199602");
  EXPECT_FALSE(r2.PriorWinnerChanged);
  EXPECT_EQ(records::EncodeInterBbsContent(content), records::EncodeInterBbsContent(after));

  // A packet of February that comes late still crowns its better player.
  const std::vector<LeaguePacket> late = {
      Packet("Board D", "19960229235900", 2, {Entry("Board D", "DORA", 999, "02-29")})};
  std::vector<PacketFate> lateFates = ChoosePackets(Marks(late), {});
  const StandingsMerge r3 = MergeStandings(content, late, lateFates, kHere, "199603", "");
  EXPECT_EQ(content.Header.PriorWinnerName, platform::FitField("DORA", 25));
  EXPECT_EQ(r3.EntriesRemoved, 1u);

  // The next month without any score: nobody is last month's winner.
  content.Entries = {Entry(kHere, "AL", 0, "03-02")};
  std::vector<PacketFate> none;
  MergeStandings(content, {}, none, kHere, "199604", "");
  EXPECT_EQ(content.Header.PriorWinnerName, platform::FitField("No Prior Month High Score", 25));
  EXPECT_EQ(content.Header.PriorMonth, "03");
}

TEST(LeagueMergeTest, AFirstVersionStatesMonthStandsInForTheHeaders) {
  records::InterBbsContent content = Content({Entry("Board C", "CARL", 450, "02-28")}, "");
  content.Header.LeagueMonth = std::string(6, '\0');  // as the door creates the file
  std::vector<PacketFate> none;
  MergeStandings(content, {}, none, kHere, "199602", "199602");
  EXPECT_EQ(content.Entries.size(), 1u) << "the same month: nothing removed";
  EXPECT_EQ(content.Header.LeagueMonth, "199602");
}

TEST(LeagueStateTest, StateReadsBackAndSkipsDamagedLines) {
  LeagueState state;
  state.Exported = {"19960215140509", 12, ""};
  state.Newest["BOARD B"] = PacketMark{"19960215010000", 5, "Board B"};
  state.Seen[{"BOARD B", "#0123456789ABCD"}] = {9541, {"19960215140509", 12, ""}, "Board B"};
  EXPECT_EQ(ParseLeagueState(FormatLeagueState(state)), state);

  const LeagueState damaged = ParseLeagueState(
      "MARLO LEAGUE 2\nEXPORTED x\nNEWEST 1996 5 Board B\nSEEN #0123456789ABCD\n"
      "SEEN #0123456789ABCD 9541 19960231000000 1 Board B\nGARBAGE\n");
  EXPECT_TRUE(damaged.Exported.Time.empty());
  EXPECT_TRUE(damaged.Newest.empty());
  EXPECT_TRUE(damaged.Seen.empty());

  const LeagueState first = ParseLeagueState(
      "MARLO LEAGUE 1\r\nEXPORTED 12\r\nMONTH 199602\r\nNEWEST 19960215010000 5 Board B\r\n"
      "SEEN 4 BOARD B\r\n");
  EXPECT_EQ(first.Exported.Sequence, 12);
  EXPECT_EQ(first.Month, "199602");
  EXPECT_EQ(first.Newest.at("BOARD B").Sequence, 5);
}

TEST(LeagueMergeTest, PreviousMonthWrapsAtJanuary) {
  EXPECT_EQ(PreviousMonth("199601"), "12");
  EXPECT_EQ(PreviousMonth("199611"), "10");
}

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
