#include "sysop/listings.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text_field.h"
#include "sysop/json_writer.h"
#include "sysop/text_table.h"

namespace marlo::sysop {
namespace {

std::string Trimmed(std::string_view text) { return std::string(platform::TrimRight(text)); }

bool ColourOn(const records::PlayerRecord& p) { return p.ColourPref == 'Y'; }

bool IsRead(const messages::MessageRecord& note) { return note.Status != messages::kNoteLive; }

}  // namespace

std::string ScoreText(double score) {
  if (score == 0.0) score = 0.0;
  char text[400];
  if (std::isfinite(score) && score == std::trunc(score) && std::fabs(score) < 1e18) {
    std::snprintf(text, sizeof text, "%.0f", score);
    return text;
  }
  const auto result = std::to_chars(text, text + sizeof text, score);
  return std::string(text, result.ptr);
}

std::string PlayersText(std::span<const records::PlayerRecord> players) {
  TextTable table{{"#", "NAME", "SCORE", "MONTH", "TODAY", "LAST PLAY", "COLOUR"},
                  {true, false, true, true, true, false, false},
                  {}};
  std::int64_t number = 0;
  for (const records::PlayerRecord& p : players) {
    table.Rows.push_back({std::to_string(++number), Trimmed(p.Name), ScoreText(p.Score),
                          std::to_string(p.TotalPlays), std::to_string(p.PlaysToday),
                          p.LastPlayDate, ColourOn(p) ? "yes" : "no"});
  }
  return FormatTable(table);
}

std::string PlayersJson(std::span<const records::PlayerRecord> players) {
  JsonWriter json;
  json.BeginArray();
  std::int64_t number = 0;
  for (const records::PlayerRecord& p : players) {
    json.BeginObject()
        .Key("record")
        .Integer(++number)
        .Key("name")
        .String(Trimmed(p.Name))
        .Key("score")
        .Number(p.Score)
        .Key("plays_month")
        .Integer(p.TotalPlays)
        .Key("plays_today")
        .Integer(p.PlaysToday)
        .Key("last_play")
        .String(p.LastPlayDate)
        .Key("colour")
        .Bool(ColourOn(p))
        .EndObject();
  }
  json.EndArray();
  return json.Text();
}

std::string NotesText(std::span<const NumberedNote> notes) {
  TextTable table{
      {"SLOT", "FROM", "FROM BBS", "TO", "TO BBS", "DATE", "SUBJECT", "READ"}, {true}, {}};
  for (const NumberedNote& n : notes) {
    table.Rows.push_back({std::to_string(n.Slot), Trimmed(n.Note.FromName), Trimmed(n.Note.FromBbs),
                          Trimmed(n.Note.ToName), Trimmed(n.Note.ToBbs), n.Note.SentDate,
                          Trimmed(n.Note.Subject), IsRead(n.Note) ? "yes" : "no"});
  }
  return FormatTable(table);
}

std::string NotesJson(std::span<const NumberedNote> notes) {
  JsonWriter json;
  json.BeginArray();
  for (const NumberedNote& n : notes) {
    json.BeginObject()
        .Key("slot")
        .Integer(n.Slot)
        .Key("from")
        .String(Trimmed(n.Note.FromName))
        .Key("from_bbs")
        .String(Trimmed(n.Note.FromBbs))
        .Key("to")
        .String(Trimmed(n.Note.ToName))
        .Key("to_bbs")
        .String(Trimmed(n.Note.ToBbs))
        .Key("date")
        .String(n.Note.SentDate)
        .Key("subject")
        .String(Trimmed(n.Note.Subject))
        .Key("read")
        .Bool(IsRead(n.Note));
    json.Key("text").BeginArray();
    for (std::size_t line = 0; line < messages::kNoteLines; ++line) {
      json.String(Trimmed(n.Note.Text[line]));
    }
    json.EndArray().EndObject();
  }
  json.EndArray();
  return json.Text();
}

std::string InterBbsText(const records::InterBbsHeader& header,
                         std::span<const records::InterBbsEntry> entries) {
  std::string out = "prior month:   " + TerminalText(header.PriorMonth) + "\n";
  out += "prior winner:  " + TerminalText(Trimmed(header.PriorWinnerName)) + ", " +
         TerminalText(Trimmed(header.PriorWinnerBbs)) + ", " + ScoreText(header.PriorWinnerScore) +
         "\n";
  out += "written by:    version " + TerminalText(platform::Trim(header.WriterVersion)) + "\n\n";
  TextTable table{
      {"#", "NAME", "SCORE", "PLAYS", "BBS", "DATE", "LOC"}, {true, false, true, true}, {}};
  std::int64_t rank = 0;
  for (const records::InterBbsEntry& e : entries) {
    table.Rows.push_back({std::to_string(++rank), Trimmed(e.Name), ScoreText(e.Score),
                          std::string(platform::Trim(e.Plays)), Trimmed(e.Bbs),
                          std::string(std::string_view(e.Date)), Trimmed(e.Location)});
  }
  return out + FormatTable(table);
}

std::string InterBbsJson(const records::InterBbsHeader& header,
                         std::span<const records::InterBbsEntry> entries) {
  JsonWriter json;
  json.BeginObject()
      .Key("prior_month")
      .String(header.PriorMonth)
      .Key("prior_winner")
      .BeginObject()
      .Key("name")
      .String(Trimmed(header.PriorWinnerName))
      .Key("score")
      .Number(header.PriorWinnerScore)
      .Key("bbs")
      .String(Trimmed(header.PriorWinnerBbs))
      .EndObject()
      .Key("writer_version")
      .String(std::string(platform::Trim(header.WriterVersion)));
  json.Key("entries").BeginArray();
  std::int64_t rank = 0;
  for (const records::InterBbsEntry& e : entries) {
    json.BeginObject()
        .Key("rank")
        .Integer(++rank)
        .Key("name")
        .String(Trimmed(e.Name))
        .Key("score")
        .Number(e.Score)
        .Key("plays")
        .String(std::string(platform::Trim(e.Plays)))
        .Key("bbs")
        .String(Trimmed(e.Bbs))
        .Key("date")
        .String(e.Date)
        .Key("location")
        .String(Trimmed(e.Location))
        .EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

std::string ConfigCheckText(const ConfigCheck& check) {
  TextTable table{{"LINE", "MEANING", "AS WRITTEN", "DOOR READS", "PROBLEM"}, {true}, {}};
  for (const ConfigLineCheck& line : check.Lines) {
    std::string problem;
    if (line.Level != CheckLevel::Ok) {
      problem = std::string(CheckLevelName(line.Level)) + ": " + line.Problem;
    }
    table.Rows.push_back({std::to_string(line.Line), line.Meaning, line.Text, line.Value, problem});
  }
  return FormatTable(table) + (check.Runs() ? "the door runs with this file\n"
                                            : "the door would not run with this file\n");
}

std::string ConfigCheckJson(const ConfigCheck& check) {
  JsonWriter json;
  json.BeginObject().Key("runs").Bool(check.Runs()).Key("lines").BeginArray();
  for (const ConfigLineCheck& line : check.Lines) {
    json.BeginObject()
        .Key("line")
        .Integer(line.Line)
        .Key("meaning")
        .String(line.Meaning)
        .Key("text")
        .String(line.Text)
        .Key("value")
        .String(line.Value)
        .Key("level")
        .String(CheckLevelName(line.Level))
        .Key("problem")
        .String(line.Problem)
        .EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

}  // namespace marlo::sysop
