#include "sysop/web_page.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/pc_colours.h"
#include "platform/text_field.h"
#include "records/hall_of_fame_entry.h"
#include "records/interbbs_standings.h"
#include "records/standings.h"
#include "sysop/html_text.h"
#include "sysop/iso_dates.h"
#include "sysop/json_writer.h"
#include "sysop/listings.h"

namespace marlo::sysop {
namespace {

// The page's text colours are the door's, each on the background it stands on. Contrast ratios
// (WCAG 2: (L1 + 0.05) / (L2 + 0.05) of the relative luminances; level AA asks 4.5 for text of
// normal size):
//    7 light grey    #aaaaaa on black     9.04
//   10 light green   #55ff55 on black    15.82
//   11 light cyan    #55ffff on black    17.13
//   12 light red     #ff5555 on black     6.68
//   13 light magenta #ff55ff on black     8.00
//   14 yellow        #ffff55 on black    19.69
//   15 white         #ffffff on black    21.00
//   15 white         #ffffff on red (4) #aa0000   7.75
// The door's other text colours stay off the page: light blue (9, the hall of fame's BBS name)
// reaches 4.13 on black, dark grey (8) 2.82.
constexpr int kTextColours[] = {7, 10, 11, 12, 13, 14, 15};
constexpr int kRedBackground = 4;

std::string Hex(platform::Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.R, colour.G, colour.B);
  return text;
}

// Columns inside the title's frame: the longer of the two names with two blanks either side.
std::size_t TitleWidth(const std::string& bbsName) {
  return std::max(std::string_view(records::kGameTitle).size(), bbsName.size()) + 4;
}

std::string Style(std::size_t titleWidth) {
  // DejaVu Sans Mono and Liberation Mono are the monospaced fonts of Linux desktops, Consolas and
  // Menlo those of Windows and macOS; each has the box-drawing characters.
  std::string css =
      "html{background:#000;color:" + Hex(platform::kPcColours[7]) +
      "}"
      "body{margin:0 auto;padding:1rem;max-width:62rem;"
      "font:1rem/1.35 'DejaVu Sans Mono','Liberation Mono',Consolas,Menlo,monospace}"
      "h1,h2,p{margin:0;font-size:inherit;font-weight:normal}"
      // The frame's lines meet when the lines of text are as high as the box-drawing glyphs.
      "header{margin-bottom:1rem;overflow-x:auto;line-height:1.15}"
      "header div,header h1,header p{white-space:pre}"
      "section{margin:1.5rem 0}"
      ".rule{overflow:hidden;white-space:nowrap}"
      ".scroll{overflow-x:auto}"
      ".scroll:focus{outline:1px dotted " +
      Hex(platform::kPcColours[7]) +
      "}"
      "table{border-collapse:collapse}"
      "caption{text-align:left;padding:.25rem 0}"
      "th,td{padding:0 .6rem 0 0;text-align:left;vertical-align:top;font-weight:normal}"
      // Long names wrap anywhere, so a table fits a phone's width where it can; it scrolls
      // sideways where it cannot.
      "td{overflow-wrap:anywhere}"
      ".num{text-align:right;white-space:nowrap}"
      ".date{white-space:nowrap}"
      "th[scope=col]{padding-bottom:.25rem;white-space:nowrap}";
  for (const int colour : kTextColours) {
    css += ".c" + std::to_string(colour) + "{color:" + Hex(platform::kPcColours[colour]) + "}";
  }
  css += ".b" + std::to_string(kRedBackground) +
         "{background:" + Hex(platform::kPcColours[kRedBackground]) + "}";
  // The title's frame fits a narrow screen: its font shrinks until the frame's columns fit
  // across (a monospaced character is about 0.6 of the font's size wide).
  char fit[96];
  std::snprintf(fit, sizeof fit, "header{font-size:min(1rem,calc((100vw - 2rem) / %.1f))}",
                static_cast<double>(titleWidth + 2) * 0.61);
  return css + fit;
}

// A text centred in `width` columns (code-page-437 characters are one column each), as HTML.
std::string CentredHtml(std::string_view cp437, std::size_t width) {
  const std::size_t left = cp437.size() < width ? (width - cp437.size()) / 2 : 0;
  const std::size_t right = cp437.size() + left < width ? width - cp437.size() - left : 0;
  return std::string(left, ' ') + HtmlText(cp437) + std::string(right, ' ');
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The title screen's look: the game's name on a red band and the BBS's name in a double frame.
// The frame is decoration and hidden from screen readers.
std::string TitleBox(const std::string& bbsName) {
  const std::size_t inner = TitleWidth(bbsName);
  const std::string side = "<span class=\"c7\" aria-hidden=\"true\">\u2551</span>";
  std::string html = "<header>";
  html +=
      "<div class=\"c7\" aria-hidden=\"true\">\u2554" + Repeated("\u2550", inner) + "\u2557</div>";
  html += "<h1>" + side + "<span class=\"c15 b4\">" + CentredHtml(records::kGameTitle, inner) +
          "</span>" + side + "</h1>";
  html += "<p>" + side + "<span class=\"c11\">" + CentredHtml(bbsName, inner) + "</span>" + side +
          "</p>";
  html +=
      "<div class=\"c7\" aria-hidden=\"true\">\u255A" + Repeated("\u2550", inner) + "\u255D</div>";
  return html + "</header>\n";
}

struct Column {
  std::string_view Head;
  const char* Classes;  // of the column's cells
};

// A row: its place (the row's header) and its cells, already HTML.
struct Row {
  int Place = 0;
  std::vector<std::string> Cells;
};

// A section with its heading and a rule of the door's box line under it, then the table in a
// frame that scrolls sideways when the screen is narrower than the table; without rows, a line
// saying so.
struct Section {
  std::string_view Id;
  std::string Heading;  // HTML
  const char* HeadingClasses;
  std::string Before;  // HTML between the rule and the table
  std::string_view Caption;
  const char* HeadClasses;  // of the column heads
  std::vector<Column> Columns;
  std::vector<Row> Rows;
  std::string_view NoRows;
};

std::string SectionHtml(const Section& s) {
  const std::string id(s.Id);
  std::string html = "<section aria-labelledby=\"" + id + "\">\n";
  html += "<h2 id=\"" + id + "\" class=\"" + s.HeadingClasses + "\">" + s.Heading + "</h2>\n";
  html += "<div class=\"rule c15\" aria-hidden=\"true\">" + Repeated("\u2550", 160) + "</div>\n";
  html += s.Before;
  if (s.Rows.empty()) {
    html += "<p class=\"c7\">" + std::string(s.NoRows) + "</p>\n</section>\n";
    return html;
  }
  html += "<div class=\"scroll\" role=\"region\" tabindex=\"0\" aria-labelledby=\"" + id +
          "-caption\">\n<table>\n<caption id=\"" + id + "-caption\">" + std::string(s.Caption) +
          "</caption>\n<thead><tr><th scope=\"col\" class=\"num " + s.HeadClasses + "\">#</th>";
  for (const Column& column : s.Columns) {
    html += "<th scope=\"col\" class=\"" + std::string(s.HeadClasses) + "\">" +
            std::string(column.Head) + "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (const Row& row : s.Rows) {
    html += "<tr><th scope=\"row\" class=\"num c7\">" + std::to_string(row.Place) + "</th>";
    for (std::size_t c = 0; c < s.Columns.size() && c < row.Cells.size(); ++c) {
      html += "<td class=\"" + std::string(s.Columns[c].Classes) + "\">" + row.Cells[c] + "</td>";
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n</div>\n</section>\n";
}

// A stored date shown as stored, with its ISO 8601 form for machines when it can be read.
std::string DateHtml(std::string_view stored, const std::string& iso) {
  if (iso.empty()) return HtmlText(stored);
  return "<time datetime=\"" + iso + "\">" + HtmlText(stored) + "</time>";
}

std::string Trimmed(std::string_view text) { return std::string(platform::Trim(text)); }

Section PlayersSection(const WebStandings& s) {
  Section section{"players",
                  HtmlText(records::kStandingsTitle),
                  "c10",
                  {},
                  "Best score first",
                  "c13",
                  {{"Player&#39;s Name", "c11"}, {"Score", "num c11"}, {"Last Play", "date c11"}},
                  {},
                  "Nobody has a score yet."};
  int place = 0;
  for (const WebPlayer& p : s.Players) {
    section.Rows.push_back({++place,
                            {HtmlText(p.Name), HtmlText(Trimmed(records::ScoreColumn(p.Score))),
                             DateHtml(p.LastPlay, IsoDateOfDayMonthYear(p.LastPlay, s.Made))}});
  }
  return section;
}

Section HallOfFameSection(const WebStandings& s) {
  Section section{"hall-of-fame",
                  HtmlText(records::kHallOfFameTitle),
                  "c12",
                  {},
                  "Each month&#39;s winner",
                  "c13",
                  {{"Month", "date c14"}, {"Player", "c11"}, {"Score", "num c15"}},
                  {},
                  "No month has ended with a winner yet."};
  int place = 0;
  for (const WebMonth& m : s.HallOfFame) {
    section.Rows.push_back({++place,
                            {DateHtml(m.MonthYear, IsoMonthOfMonthYear(m.MonthYear, s.Made)),
                             HtmlText(m.Name), HtmlText(m.Score)}});
  }
  return section;
}

std::vector<Row> LeagueRows(const std::vector<WebLeagueEntry>& entries, bool withPlays) {
  std::vector<Row> rows;
  for (const auto& [place, e] : entries) {
    Row row{place,
            {HtmlText(platform::TrimRight(e.Name)),
             HtmlText(Trimmed(records::WholeScoreColumn(e.Score, 0)))}};
    if (withPlays) row.Cells.push_back(HtmlText(Trimmed(e.Plays)));
    row.Cells.push_back(HtmlText(platform::TrimRight(e.Bbs)));
    if (withPlays) row.Cells.push_back(HtmlText(platform::TrimRight(e.Location)));
    rows.push_back(std::move(row));
  }
  return rows;
}

Section LeagueSection(const WebStandings& s) {
  const WebLeague& league = *s.League;
  const records::InterBbsHeader& header = league.Header;
  // The standings screen's line, in its colours: the label and the BBS in white, the name and
  // the score in light cyan.
  const std::string prior =
      "<p class=\"c15\">Prior Winner: <span class=\"c11\">" +
      HtmlText(platform::TrimRight(header.PriorWinnerName)) + ",</span> " +
      HtmlText(platform::TrimRight(header.PriorWinnerBbs)) + " <span class=\"c11\">" +
      HtmlText(records::PriorScoreText(header.PriorWinnerScore)) + "</span></p>\n";
  return {"league",
          " " + HtmlText(records::kGameTitle) + " Inter-BBS Standings ",
          "c15 b4",
          prior,
          "Every BBS, best score first",
          "c15 b4",
          {{"Player Name", "c15"},
           {"Score", "num c12"},
           {"Plays", "num c10"},
           {"BBS Name", "c11"},
           {"LOC", "c14"}},
          LeagueRows(league.Standings, true),
          "Nobody in the league has a score yet."};
}

Section TopTenSection(const WebStandings& s) {
  return {"top-ten",
          HtmlText(records::kGameTitle) + " League Top Ten",
          "c14",
          {},
          "Ten best of the league",
          "c15 b4",
          {{"Player Name", "c15"}, {"Score", "num c12"}, {"BBS Name", "c11"}},
          LeagueRows(s.League->TopTen, false),
          "Nobody in the league has a score yet."};
}

void LeagueEntriesJson(JsonWriter& json, const std::vector<WebLeagueEntry>& entries,
                       const platform::ClockTime& made) {
  json.BeginArray();
  for (const auto& [place, entry] : entries) InterBbsEntryJson(json, entry, place, made);
  json.EndArray();
}

}  // namespace

std::string WebPageJson(const WebStandings& s) {
  JsonWriter json;
  json.BeginObject().Key("version").Integer(kJsonSchemaVersion);
  json.Key("made").String(IsoDateTime(s.Made)).Key("bbs").String(s.BbsName);
  json.Key("players").BeginArray();
  int place = 0;
  for (const WebPlayer& p : s.Players) {
    json.BeginObject().Key("place").Integer(++place).Key("name").String(p.Name);
    json.Key("score").Number(p.Score).Key("last_play");
    IsoDateJson(json, IsoDateOfDayMonthYear(p.LastPlay, s.Made));
    json.EndObject();
  }
  json.EndArray().Key("hall_of_fame").BeginArray();
  for (const WebMonth& m : s.HallOfFame) {
    json.BeginObject().Key("month");
    IsoDateJson(json, IsoMonthOfMonthYear(m.MonthYear, s.Made));
    json.Key("name").String(m.Name).Key("score");
    StoredWholeNumberJson(json, m.Score);
    json.EndObject();
  }
  json.EndArray().Key("league");
  if (!s.League) {
    json.Null();
  } else {
    const WebLeague& league = *s.League;
    json.BeginObject().Key("prior_winner");
    PriorWinnerJson(json, league.Header, s.Made);
    json.Key("standings");
    LeagueEntriesJson(json, league.Standings, s.Made);
    json.Key("top_ten");
    LeagueEntriesJson(json, league.TopTen, s.Made);
    json.EndObject();
  }
  json.EndObject();
  return json.Text();
}

std::string WebPageHtml(const WebStandings& s) {
  const std::string made = IsoDateTime(s.Made);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      // Nothing but the inline style may load or run, whatever a name held.
      "<meta http-equiv=\"Content-Security-Policy\" "
      "content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
      "<title>MARLO POKER standings: " +
      HtmlText(s.BbsName) + "</title>\n<style>" + Style(TitleWidth(s.BbsName)) +
      "</style>\n</head>\n<body>\n";
  html += TitleBox(s.BbsName);
  html += "<p class=\"c7\">Made <time datetime=\"" + made + "\">" + made.substr(0, 10) + " " +
          made.substr(11, 5) + "</time></p>\n";
  html += SectionHtml(PlayersSection(s));
  if (s.League) {
    html += SectionHtml(LeagueSection(s));
    html += SectionHtml(TopTenSection(s));
  }
  html += SectionHtml(HallOfFameSection(s));
  html += "<p class=\"c7\">The same standings for programs: " + std::string(kWebJsonName) +
          "</p>\n</body>\n</html>\n";
  return html;
}

}  // namespace marlo::sysop
