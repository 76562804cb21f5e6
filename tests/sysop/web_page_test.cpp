// The web page of the standings and its JSON, made from records in hand: what is listed and in
// which order, how every stored text is made safe, and what the page may not hold.
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pc_colours.h"
#include "platform/text_field.h"
#include "records/hall_of_fame_entry.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "support/page_markup.h"
#include "sysop/html_text.h"
#include "sysop/iso_dates.h"
#include "sysop/web_page.h"
#include "sysop/web_standings.h"

namespace marlo::sysop {
namespace {

constexpr platform::ClockTime kMade{1996, 2, 15, 14, 5, 9, 0};

records::PlayerRecord Player(const std::string& name, double score,
                             const std::string& date = "02-14-96") {
  records::PlayerRecord p;
  p.Name = name;
  p.Score = score;
  p.LastPlayDate = date;
  return p;
}

records::InterBbsEntry Entry(const std::string& bbs, const std::string& name, double score) {
  records::InterBbsEntry e;
  e.Bbs = bbs;
  e.Name = name;
  e.Score = score;
  e.Date = "02-14";
  e.Plays = "    7";
  e.Location = "NY";
  return e;
}

std::vector<std::string> Names(const std::vector<WebPlayer>& rows) {
  std::vector<std::string> names;
  for (const WebPlayer& row : rows) names.push_back(row.Name);
  return names;
}

std::vector<std::string> Names(const std::vector<WebLeagueEntry>& rows) {
  std::vector<std::string> names;
  for (const WebLeagueEntry& row : rows) names.emplace_back(platform::TrimRight(row.Entry.Name));
  return names;
}

TEST(HtmlTextTest, StoredTextsBecomeTextNeverMarkup) {
  const struct {
    std::string Cp437;
    std::string Html;
  } kCases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"AT&T", "AT&amp;T"},
      {"O'Neil \"Ace\"", "O&#39;Neil &quot;Ace&quot;"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"&lt;", "&amp;lt;"},
      // Code page 437 letters and box lines in UTF-8.
      {"B\x84RBEL \x9B\xC9\xCD\xBB", "B\xC3\xA4RBEL \xC2\xA2\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
      // Control characters blanked as the door shows them, the suits' codes among them.
      {"\x1B[2J\x07x\x03\x7F", " [2J x  "},
  };
  for (const auto& c : kCases) EXPECT_EQ(HtmlText(c.Cp437), c.Html) << c.Cp437;
}

TEST(HallOfFameLineTest, ReadsBackWhatTheDoorWrites) {
  for (const auto& [name, score] : {std::pair{"ANN", 1234.0},
                                    {"JOHN Q. PUBLIC THE THIRD OF TH", 99999999.0},
                                    {"BIG WINNER", 1234567890.0}}) {
    records::PlayerRecord winner = Player(name, score);
    winner.CreatedMonth = "12";
    const records::HallOfFameEntry entry = records::MakeHallOfFameEntry(winner, 1997, 1);
    std::string line = records::PlainHallOfFameLine(entry);
    line.resize(line.size() - 2);  // the CR LF
    const auto read = records::ReadPlainHallOfFameLine(line);
    ASSERT_TRUE(read.has_value()) << line;
    EXPECT_EQ(read->MonthYear, "12/96");
    EXPECT_EQ(read->Name, entry.Name);
    EXPECT_EQ(read->Score, entry.Score);
  }
}

TEST(HallOfFameLineTest, RefusesLinesTheDoorDoesNotWrite) {
  for (const std::string line : {
           "", "                                MARLO POKER    Hall of Fame",
           "13/96  ANN........................... 1234",      // no month 13
           "01-96  ANN...........................     1234",  // not MM/YY
           "01/96 ANN...........................      1234",  // one blank after the month
           "01/96  ANN...........................     12x4",  // not a number
           "01/96  ANN...........................",           // no score
           "01/96  ANN...........................-    1234",  // no blank before the score
       }) {
    EXPECT_FALSE(records::ReadPlainHallOfFameLine(line).has_value()) << line;
  }
}

TEST(IsoDatesTest, CenturyAndYearFromTheMomentMade) {
  EXPECT_EQ(IsoDateTime(kMade), "1996-02-15T14:05:09");
  const struct {
    std::string (*Convert)(std::string_view, const platform::ClockTime&);
    std::string Stored;
    std::string Iso;
  } kCases[] = {
      {IsoDateOfDayMonthYear, "02-14-96", "1996-02-14"},
      {IsoDateOfDayMonthYear, "02-16-96", "1896-02-16"},  // after the moment made: a century back
      {IsoDateOfDayMonthYear, "12-31-99", "1899-12-31"},
      {IsoDateOfDayMonthYear, "01-02-00", "1900-01-02"},
      {IsoDateOfDayMonthYear, "13-01-96", ""},
      {IsoDateOfDayMonthYear, "        ", ""},
      {IsoDateOfDayMonthYear, "02-14-1996", ""},
      {IsoDateOfDayMonthYear, "02-30-96", ""},            // no such day
      {IsoDateOfDayMonthYear, "02-29-96", "1896-02-29"},  // 1996 leaps, 1896 too
      {IsoDateOfDayMonthYear, "02-29-95", ""},
      {IsoMonthOfMonthYear, "01/96", "1996-01"},
      {IsoMonthOfMonthYear, "12/95", "1995-12"},
      {IsoMonthOfMonthYear, "03/96", "1896-03"},
      {IsoMonthOfMonthYear, "1/96 ", ""},
      {IsoMonthOfEndedMonth, "01", "1996-01"},
      {IsoMonthOfEndedMonth, "02", "1995-02"},  // this month has not ended
      {IsoMonthOfEndedMonth, "00", ""},
      {IsoDateOfDayMonth, "02-14", "1996-02-14"},
      {IsoDateOfDayMonth, "12-30", "1995-12-30"},
      {IsoDateOfDayMonth, "02-1x", ""},
      {IsoDateOfDayMonth, "04-31", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.Convert(c.Stored, kMade), c.Iso) << c.Stored;
}

TEST(WebStandingsTest, TopPlayersAsTheDoorListsThem) {
  const std::vector<records::PlayerRecord> month = {Player("CAROL", 40), Player("ANN", 300),
                                                    Player("BOB", 500),  Player("DAVE", 300),
                                                    Player("EVE", 0),    Player("FRED", 10)};
  std::vector<records::PlayerRecord> withHidden = month;
  withHidden.push_back(Player("..SYSOP", 200));
  const struct {
    std::vector<records::PlayerRecord> Players;
    int ListLength;
    std::vector<std::string> Names;
  } kCases[] = {
      // Best first, equal scores in file order; the list ends at the first score of 0.
      {month, 32766, {"BOB", "ANN", "DAVE", "CAROL", "FRED"}},
      // Configuration line 34.
      {month, 3, {"BOB", "ANN", "DAVE"}},
      // A name beginning with ".." ends it too.
      {withHidden, 32766, {"BOB", "ANN", "DAVE"}},
      {{}, 32766, {}},
  };
  for (const auto& c : kCases) {
    const WebStandings page = GatherWebStandings(
        {.BbsName = "Here", .ListLength = c.ListLength, .Made = kMade, .Players = c.Players});
    EXPECT_EQ(Names(page.Players), c.Names) << c.ListLength;
    EXPECT_FALSE(page.League.has_value());
  }
}

// A month's line of LRKHOF.ASC as the door writes it, without its line end.
std::string HallOfFameLine(const std::string& name, double score, const std::string& month,
                           int archivedYear, int archivedMonth) {
  records::PlayerRecord winner = Player(name, score);
  winner.CreatedMonth = month;
  std::string line = records::PlainHallOfFameLine(
      records::MakeHallOfFameEntry(winner, archivedYear, archivedMonth));
  return line.substr(0, line.size() - 2);
}

TEST(WebStandingsTest, HallOfFameMonthsAndTheLinesLeftOut) {
  std::string header = records::PlainHallOfFameHeader("The Marlo Test BBS");
  const std::vector<std::string> lines = {
      header.substr(0, header.find('\r')),
      "                          MARLO POKER    Hall of Fame",
      " ",
      HallOfFameLine("ANN", 1234, "12", 1996, 1),
      "",
      HallOfFameLine("J.R. EWING JR.", 500, "01", 1996, 2),
      "edited by hand",
  };
  const WebStandings page =
      GatherWebStandings({.BbsName = "Here", .Made = kMade, .HallOfFameLines = lines});
  ASSERT_EQ(page.HallOfFame.size(), 2u);
  EXPECT_EQ(page.HallOfFame[0].MonthYear, "12/95");
  EXPECT_EQ(page.HallOfFame[0].Name, "ANN");
  EXPECT_EQ(page.HallOfFame[0].Score, "1234");
  // The periods that fill the column go; a name's own last period cannot be told from them.
  EXPECT_EQ(page.HallOfFame[1].Name, "J.R. EWING JR");
  EXPECT_EQ(page.HallOfFame[1].Score, "500");
  EXPECT_EQ(page.Problems, (std::vector<std::string>{"LRKHOF.ASC line 7 is not a month's entry; "
                                                     "left out"}));
}

TEST(WebStandingsTest, TheLeaguesStandingsTopTenAndPriorWinner) {
  records::InterBbsHeader header;
  header.PriorMonth = "01";
  header.PriorWinnerName = "MARY MAJOR";
  header.PriorWinnerBbs = "Board B";
  header.PriorWinnerScore = 4321;
  std::vector<records::InterBbsEntry> entries;
  for (int k = 1; k <= 12; ++k) {
    entries.push_back(Entry(k % 2 ? "Board A" : "Board B", "P" + std::to_string(k), k * 10.0));
  }
  entries.push_back(Entry("Board C", "NOBODY", 0));
  entries.push_back(Entry("Board C", "DAMAGED", -5));
  const struct {
    int ListLength;
    std::size_t Listed;
  } kCases[] = {{32766, 12}, {5, 5}, {14, 12}};
  for (const auto& c : kCases) {
    const WebStandings page = GatherWebStandings({.BbsName = "Board A",
                                                  .ListLength = c.ListLength,
                                                  .Made = kMade,
                                                  .LeagueHeader = &header,
                                                  .LeagueEntries = entries});
    ASSERT_TRUE(page.League.has_value());
    const WebLeague& league = *page.League;
    EXPECT_EQ(league.Header.PriorWinnerName, "MARY MAJOR");
    EXPECT_EQ(league.Header.PriorWinnerScore, 4321);
    // Best first; scores of 0 or less get no row.
    ASSERT_EQ(league.Standings.size(), c.Listed) << c.ListLength;
    for (std::size_t i = 0; i < c.Listed; ++i) {
      EXPECT_EQ(platform::TrimRight(league.Standings[i].Entry.Name), "P" + std::to_string(12 - i));
      EXPECT_EQ(league.Standings[i].Place, static_cast<int>(i) + 1);
    }
    // The top ten does not follow the list's length.
    EXPECT_EQ(Names(league.TopTen), (std::vector<std::string>{"P12", "P11", "P10", "P9", "P8", "P7",
                                                              "P6", "P5", "P4", "P3"}));
    EXPECT_EQ(league.TopTen[0].Entry, entries[11]);
    EXPECT_EQ(league.TopTen[0].Place, 1);
  }
}

// Standings whose every text is someone else's: a league of three BBSes, names with markup,
// character references, quotes and code page 437 characters.
records::InterBbsEntry LeagueEntry(const std::string& bbs, const std::string& name, double score,
                                   const std::string& plays, const std::string& location,
                                   const std::string& date) {
  records::InterBbsEntry e = Entry(bbs, name, score);
  e.Plays = plays;
  e.Location = location;
  e.Date = date;
  return e;
}

WebStandings Hostile() {
  WebStandings page;
  page.BbsName = "Ye Olde <BBS> & \"Caf\x82\"";
  page.Made = kMade;
  page.Players = {{"<script>alert(1)</script>", 500, "02-14-96"},
                  {"AT&T O'NEIL \"ACE\"", 300, "02-13-96"},
                  {"B\x84RBEL \xC9\xCD\xBB", 40, "bad date"}};
  page.HallOfFame = {{"01/96", "<img src=x onerror=alert(1)>", "1234"}};
  WebLeague league;
  league.Header.PriorMonth = "01";
  league.Header.PriorWinnerName = "</td><td>MARY";
  league.Header.PriorWinnerBbs = "Board <B>";
  league.Header.PriorWinnerScore = 4321;
  league.Standings = {
      {1, LeagueEntry("Evil </table> BBS", "<script>x</script>", 900, "   12", "<i>", "02-14")},
      {2, LeagueEntry("Ye Olde <BBS> & \"Caf\x82\"", "JOHN DOE", 500, "    7", "", "02-13")},
      {3, LeagueEntry("Board \"C\"", "ANN", 40, "    x", "LA", "02-1x")}};
  league.TopTen = league.Standings;
  page.League = league;
  return page;
}

double Luminance(platform::Rgb colour) {
  auto channel = [](std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.R) + 0.7152 * channel(colour.G) + 0.0722 * channel(colour.B);
}

double Contrast(platform::Rgb a, platform::Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(WebPageTest, NoStoredTextBecomesMarkup) {
  const std::string html = WebPageHtml(Hostile());
  // Only the page's own elements and attributes: none came from a name, and none can make a
  // browser fetch anything (no src, href, url() or @import).
  EXPECT_EQ(test::ElementsOf(html), test::kPageElements);
  EXPECT_EQ(test::AttributesOf(html), test::kPageAttributes);
  EXPECT_EQ(html.find("url("), std::string::npos);
  EXPECT_EQ(html.find("@import"), std::string::npos);
  for (const std::string text :
       {"&lt;script&gt;alert(1)&lt;/script&gt;", "AT&amp;T O&#39;NEIL &quot;ACE&quot;",
        "B\xC3\xA4RBEL \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", "&lt;img src=x onerror=alert(1)&gt;",
        "&lt;/td&gt;&lt;td&gt;MARY,", "Evil &lt;/table&gt; BBS",
        "Ye Olde &lt;BBS&gt; &amp; &quot;Caf\xC3\xA9&quot;"}) {
    EXPECT_NE(html.find(text), std::string::npos) << text;
  }
}

TEST(WebPageTest, EveryTextColourReadsOnItsBackground) {
  // Each element's own colour classes: cN its text colour, bN its background (black without).
  const std::string html = WebPageHtml(Hostile());
  const std::regex classes("class=\"([^\"]*)\"");
  int checked = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), classes);
       it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1];
    std::smatch fg, bg;
    if (!std::regex_search(list, fg, std::regex("\\bc([0-9]+)\\b"))) continue;
    const int background =
        std::regex_search(list, bg, std::regex("\\bb([0-9]+)\\b")) ? std::stoi(bg[1]) : 0;
    const double ratio =
        Contrast(platform::kPcColours.at(std::stoul(fg[1])), platform::kPcColours.at(background));
    EXPECT_GE(ratio, 4.5) << list;
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

TEST(WebPageTest, TablesWithHeadersCaptionsAndTheirRowsInOrder) {
  const std::string html = WebPageHtml(Hostile());
  EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            std::string::npos);
  EXPECT_NE(html.find("Made <time datetime=\"1996-02-15T14:05:09\">1996-02-15 14:05</time>"),
            std::string::npos);
  // Players, league standings, top ten, hall of fame: each a table with a caption, column heads
  // and a head for every row.
  const std::regex table(
      "<table>\n<caption id=\"([a-z-]+)-caption\">[^<]+</caption>\n<thead><tr>"
      "(<th scope=\"col\"[^>]*>[^<]+</th>)+</tr></thead>\n<tbody>\n"
      "(<tr><th scope=\"row\"[^>]*>[0-9]+</th>(<td[^>]*>.*?</td>)+</tr>\n)+"
      "</tbody>\n</table>");
  std::vector<std::string> ids;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), table);
       it != std::sregex_iterator(); ++it) {
    ids.push_back((*it)[1]);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"players", "league", "top-ten", "hall-of-fame"}));
  const std::size_t first = html.find("&lt;script&gt;alert(1)");
  const std::size_t second = html.find("AT&amp;T");
  const std::size_t third = html.find("B\xC3\xA4RBEL");
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_NE(html.find("<time datetime=\"1996-02-14\">02-14-96</time>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"date c11\">bad date</td>"), std::string::npos);
}

TEST(WebPageTest, WithoutTheLeagueAndWithoutScores) {
  WebStandings page;
  page.BbsName = "Quiet BBS";
  page.Made = kMade;
  const std::string html = WebPageHtml(page);
  EXPECT_EQ(html.find("<table>"), std::string::npos);
  EXPECT_EQ(html.find("Inter-BBS"), std::string::npos);
  EXPECT_NE(html.find("Nobody has a score yet."), std::string::npos);
  EXPECT_NE(html.find("No month has ended with a winner yet."), std::string::npos);
}

TEST(WebPageTest, JsonOfTheSameStandings) {
  EXPECT_EQ(
      WebPageJson(Hostile()),
      "{\"version\":1,\"made\":\"1996-02-15T14:05:09\",\"bbs\":\"Ye Olde <BBS> & "
      "\\\"Caf\xC3\xA9\\\"\","
      "\"players\":["
      "{\"place\":1,\"name\":\"<script>alert(1)</"
      "script>\",\"score\":500,\"last_play\":\"1996-02-14\"},"
      "{\"place\":2,\"name\":\"AT&T O'NEIL "
      "\\\"ACE\\\"\",\"score\":300,\"last_play\":\"1996-02-13\"},"
      "{\"place\":3,\"name\":\"B\xC3\xA4RBEL \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\",\"score\":40,"
      "\"last_play\":null}],"
      "\"hall_of_fame\":[{\"month\":\"1996-01\",\"name\":\"<img src=x onerror=alert(1)>\","
      "\"score\":1234}],"
      "\"league\":{\"prior_winner\":{\"month\":\"1996-01\",\"name\":\"</td><td>MARY\","
      "\"score\":4321,\"bbs\":\"Board <B>\"},"
      "\"standings\":["
      "{\"place\":1,\"name\":\"<script>x</script>\",\"score\":900,\"plays\":12,"
      "\"bbs\":\"Evil </table> BBS\",\"location\":\"<i>\",\"last_play\":\"1996-02-14\"},"
      "{\"place\":2,\"name\":\"JOHN DOE\",\"score\":500,\"plays\":7,"
      "\"bbs\":\"Ye Olde <BBS> & "
      "\\\"Caf\xC3\xA9\\\"\",\"location\":\"\",\"last_play\":\"1996-02-13\"},"
      "{\"place\":3,\"name\":\"ANN\",\"score\":40,\"plays\":null,\"bbs\":\"Board \\\"C\\\"\","
      "\"location\":\"LA\",\"last_play\":null}],"
      "\"top_ten\":["
      "{\"place\":1,\"name\":\"<script>x</script>\",\"score\":900,\"plays\":12,"
      "\"bbs\":\"Evil </table> BBS\",\"location\":\"<i>\",\"last_play\":\"1996-02-14\"},"
      "{\"place\":2,\"name\":\"JOHN DOE\",\"score\":500,\"plays\":7,"
      "\"bbs\":\"Ye Olde <BBS> & "
      "\\\"Caf\xC3\xA9\\\"\",\"location\":\"\",\"last_play\":\"1996-02-13\"},"
      "{\"place\":3,\"name\":\"ANN\",\"score\":40,\"plays\":null,\"bbs\":\"Board \\\"C\\\"\","
      "\"location\":\"LA\",\"last_play\":null}]}}\n");
}

}  // namespace
}  // namespace marlo::sysop
