#include "sysop/listings.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/files.h"
#include "platform/strict_integer.h"
#include "platform/text_field.h"
#include "sysop/iso_dates.h"
#include "sysop/json_writer.h"
#include "sysop/text_table.h"

namespace marlo::sysop {
namespace {

std::string Trimmed(std::string_view text) { return std::string(platform::TrimRight(text)); }

bool ColourOn(const records::PlayerRecord& p) { return p.ColourPref == 'Y'; }

bool IsRead(const messages::MessageRecord& note) { return note.Status != messages::kNoteLive; }

// In a table: the date as ISO 8601, or the text as stored when it is not a date.
std::string TableDate(const std::string& iso, std::string_view stored) {
  return !iso.empty() ? iso : Trimmed(stored);
}

std::string YesNoText(bool yes) { return yes ? "yes" : "no"; }

// A check's note under its row: "warning: ..." or "error: ...", nothing when all is well.
std::string LevelNote(CheckLevel level, const std::string& problem) {
  return level == CheckLevel::Ok ? "" : std::string(CheckLevelName(level)) + ": " + problem;
}

// A check's level and its problem, null when all is well.
JsonWriter& LevelJson(JsonWriter& json, CheckLevel level, const std::string& problem) {
  json.Key("level").String(CheckLevelName(level)).Key("problem");
  return level == CheckLevel::Ok ? json.Null() : json.String(problem);
}

// A listing: {"version": 1, ...}.
JsonWriter BeginListing() {
  JsonWriter json;
  json.BeginObject().Key("version").Integer(kJsonSchemaVersion);
  return json;
}

}  // namespace

JsonWriter& StoredWholeNumberJson(JsonWriter& json, std::string_view stored) {
  const auto number = platform::ParseInteger<std::int64_t>(platform::Trim(stored), 0);
  return number ? json.Integer(*number) : json.Null();
}

JsonWriter& IsoDateJson(JsonWriter& json, const std::string& iso) {
  return iso.empty() ? json.Null() : json.String(iso);
}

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

std::string PlayersText(std::span<const records::PlayerRecord> players,
                        const platform::ClockTime& today) {
  TextTable table{.Header = {"#", "NAME", "SCORE", "PLAYS", "TODAY", "LAST PLAY", "COLOUR"},
                  .RightAligned = {true, false, true, true, true}};
  std::int64_t number = 0;
  for (const records::PlayerRecord& p : players) {
    table.Rows.push_back({std::to_string(++number), Trimmed(p.Name), ScoreText(p.Score),
                          std::to_string(p.TotalPlays), std::to_string(p.PlaysToday),
                          TableDate(IsoDateOfDayMonthYear(p.LastPlayDate, today), p.LastPlayDate),
                          ColourOn(p) ? "yes" : "no"});
  }
  return FormatTable(table);
}

std::string PlayersJson(std::span<const records::PlayerRecord> players,
                        const platform::ClockTime& today) {
  JsonWriter json = BeginListing();
  json.Key("players").BeginArray();
  std::int64_t number = 0;
  for (const records::PlayerRecord& p : players) {
    json.BeginObject()
        .Key("record")
        .Integer(++number)
        .Key("name")
        .String(Trimmed(p.Name))
        .Key("score")
        .Number(p.Score)
        .Key("plays")
        .Integer(p.TotalPlays)
        .Key("plays_today")
        .Integer(p.PlaysToday)
        .Key("last_play");
    IsoDateJson(json, IsoDateOfDayMonthYear(p.LastPlayDate, today))
        .Key("colour")
        .Bool(ColourOn(p))
        .EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

std::string NotesText(std::span<const NumberedNote> notes) {
  TextTable table{.Header = {"SLOT", "FROM", "FROM BBS", "TO", "TO BBS", "SENT", "SUBJECT", "READ"},
                  .RightAligned = {true}};
  for (const NumberedNote& n : notes) {
    table.Rows.push_back({std::to_string(n.Slot), Trimmed(n.Note.FromName), Trimmed(n.Note.FromBbs),
                          Trimmed(n.Note.ToName), Trimmed(n.Note.ToBbs),
                          TableDate(IsoDateOfDayMonthFullYear(n.Note.SentDate), n.Note.SentDate),
                          Trimmed(n.Note.Subject), IsRead(n.Note) ? "yes" : "no"});
  }
  return FormatTable(table);
}

std::string NotesJson(std::span<const NumberedNote> notes) {
  JsonWriter json = BeginListing();
  json.Key("notes").BeginArray();
  for (const NumberedNote& n : notes) {
    json.BeginObject()
        .Key("slot")
        .Integer(n.Slot)
        .Key("from")
        .BeginObject()
        .Key("name")
        .String(Trimmed(n.Note.FromName))
        .Key("bbs")
        .String(Trimmed(n.Note.FromBbs))
        .EndObject()
        .Key("to")
        .BeginObject()
        .Key("name")
        .String(Trimmed(n.Note.ToName))
        .Key("bbs")
        .String(Trimmed(n.Note.ToBbs))
        .EndObject()
        .Key("sent");
    IsoDateJson(json, IsoDateOfDayMonthFullYear(n.Note.SentDate))
        .Key("subject")
        .String(Trimmed(n.Note.Subject))
        .Key("read")
        .Bool(IsRead(n.Note));
    // The note's lines up to its last one with text.
    std::size_t lines = messages::kNoteLines;
    while (lines > 0 && Trimmed(n.Note.Text[lines - 1]).empty()) --lines;
    json.Key("text").BeginArray();
    for (std::size_t line = 0; line < lines; ++line) json.String(Trimmed(n.Note.Text[line]));
    json.EndArray().EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

std::string InterBbsText(const records::InterBbsHeader* header,
                         std::span<const records::InterBbsEntry> entries,
                         const platform::ClockTime& today) {
  std::string out;
  if (header != nullptr) {
    const std::string month = IsoMonthOfEndedMonth(header->PriorMonth, today);
    out += "prior month:   " + (month.empty() ? std::string("none") : month) + "\n";
    out += "prior winner:  " + TerminalText(Trimmed(header->PriorWinnerName)) + ", " +
           TerminalText(Trimmed(header->PriorWinnerBbs)) + ", " +
           ScoreText(header->PriorWinnerScore) + "\n";
    out += "written by:    version " + TerminalText(platform::Trim(header->WriterVersion)) + "\n\n";
  }
  TextTable table{.Header = {"#", "NAME", "SCORE", "PLAYS", "BBS", "LAST PLAY", "LOC"},
                  .RightAligned = {true, false, true, true}};
  std::int64_t rank = 0;
  for (const records::InterBbsEntry& e : entries) {
    table.Rows.push_back({std::to_string(++rank), Trimmed(e.Name), ScoreText(e.Score),
                          std::string(platform::Trim(e.Plays)), Trimmed(e.Bbs),
                          TableDate(IsoDateOfDayMonth(e.Date, today), e.Date),
                          Trimmed(e.Location)});
  }
  return out + FormatTable(table);
}

void PriorWinnerJson(JsonWriter& json, const records::InterBbsHeader& header,
                     const platform::ClockTime& today) {
  json.BeginObject().Key("month");
  IsoDateJson(json, IsoMonthOfEndedMonth(header.PriorMonth, today))
      .Key("name")
      .String(Trimmed(header.PriorWinnerName))
      .Key("score")
      .Number(header.PriorWinnerScore)
      .Key("bbs")
      .String(Trimmed(header.PriorWinnerBbs))
      .EndObject();
}

void InterBbsEntryJson(JsonWriter& json, const records::InterBbsEntry& entry, std::int64_t place,
                       const platform::ClockTime& today) {
  json.BeginObject()
      .Key("place")
      .Integer(place)
      .Key("name")
      .String(Trimmed(entry.Name))
      .Key("score")
      .Number(entry.Score)
      .Key("plays");
  StoredWholeNumberJson(json, entry.Plays)
      .Key("bbs")
      .String(Trimmed(entry.Bbs))
      .Key("location")
      .String(Trimmed(entry.Location))
      .Key("last_play");
  IsoDateJson(json, IsoDateOfDayMonth(entry.Date, today)).EndObject();
}

std::string InterBbsJson(const records::InterBbsHeader* header,
                         std::span<const records::InterBbsEntry> entries,
                         const platform::ClockTime& today) {
  JsonWriter json = BeginListing();
  json.Key("prior_winner");
  if (header == nullptr) {
    json.Null().Key("writer_version").Null();
  } else {
    PriorWinnerJson(json, *header, today);
    json.Key("writer_version").String(std::string(platform::Trim(header->WriterVersion)));
  }
  json.Key("entries").BeginArray();
  std::int64_t place = 0;
  for (const records::InterBbsEntry& e : entries) InterBbsEntryJson(json, e, ++place, today);
  json.EndArray().EndObject();
  return json.Text();
}

std::string ConfigCheckText(const ConfigCheck& check) {
  // Within 100 columns: long cells go on over the lines below, a problem is written under its
  // line.
  TextTable table{.Header = {"LINE", "MEANING", "AS WRITTEN", "DOOR READS"},
                  .RightAligned = {true},
                  .MaxWidths = {0, 31, 26, 32}};
  for (const ConfigLineCheck& line : check.Lines) {
    table.Rows.push_back({std::to_string(line.Line), line.Meaning, line.Text, line.Value});
    table.Notes.push_back(LevelNote(line.Level, line.Problem));
  }
  TextTable files{.Header = {"FILE", "MODE", "OWNER", "READ", "WRITE"}, .MaxWidths = {56, 0, 24}};
  for (const SharedFileCheck& file : check.Files) {
    files.Rows.push_back({file.Path, platform::ModeText(file.Access.Mode), file.Access.Owner,
                          YesNoText(file.Access.Read), YesNoText(file.Access.Write)});
    files.Notes.push_back(LevelNote(file.Level, file.Problem));
  }
  return FormatTable(table) + "\nthe door's files, as " + check.Account + " may use them:\n" +
         FormatTable(files) +
         (check.Runs() ? "the door runs with this file\n"
                       : "the door would not run with this file\n");
}

std::string ConfigCheckJson(const ConfigCheck& check) {
  JsonWriter json = BeginListing();
  json.Key("runs").Bool(check.Runs()).Key("lines").BeginArray();
  for (const ConfigLineCheck& line : check.Lines) {
    json.BeginObject()
        .Key("line")
        .Integer(line.Line)
        .Key("meaning")
        .String(line.Meaning)
        .Key("text")
        .String(line.Text)
        .Key("value")
        .String(line.Value);
    LevelJson(json, line.Level, line.Problem).EndObject();
  }
  json.EndArray().Key("account").String(check.Account).Key("files").BeginArray();
  for (const SharedFileCheck& file : check.Files) {
    json.BeginObject()
        .Key("path")
        .String(file.Path)
        .Key("mode")
        .String(platform::ModeText(file.Access.Mode))
        .Key("owner")
        .String(file.Access.Owner)
        .Key("read")
        .Bool(file.Access.Read)
        .Key("write")
        .Bool(file.Access.Write);
    LevelJson(json, file.Level, file.Problem).EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

std::string MembersText(std::span<const MemberRow> members) {
  TextTable table{{"BBS", "KEY"}, {}, {}};
  for (const MemberRow& member : members) table.Rows.push_back({member.Bbs, member.Key});
  return FormatTable(table);
}

std::string MembersJson(std::span<const MemberRow> members) {
  JsonWriter json = BeginListing();
  json.Key("members").BeginArray();
  for (const MemberRow& member : members) {
    json.BeginObject().Key("bbs").String(member.Bbs).Key("key").String(member.Key).EndObject();
  }
  json.EndArray().EndObject();
  return json.Text();
}

}  // namespace marlo::sysop
