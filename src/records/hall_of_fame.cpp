#include "records/hall_of_fame.h"

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text_field.h"
#include "records/hall_of_fame_entry.h"
#include "records/visit_values.h"

namespace marlo::records {
namespace {

// Whether the file ends with `line` (CR LF included) as a whole line.
bool EndsWithLine(std::string_view name, std::string_view line) {
  const std::string text = platform::ReadWholeFile(name);
  return text.ends_with(line) &&
         (text.size() == line.size() || text[text.size() - line.size() - 1] == '\n');
}

// A new file starts with its header. One write, so a reader never sees half a line. A file whose
// last line is this entry already got it from a node that was ended before it could delete the
// player file; the month is not added twice.
void AddToHallOfFame(std::string_view name, const std::string& header, const std::string& line) {
  if (!platform::FileExists(name)) {
    platform::AppendToFile(name, header + line);
  } else if (!EndsWithLine(name, line)) {
    platform::AppendToFile(name, line);
  }
}

// Lines from..to-1 of the table, each ended with CR LF.
std::string JoinLines(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < lines.size(); ++i)
    text.append(lines[i]).append(platform::kCrLf);
  return text;
}

// Replaces the bulletin `copyName` with the lines of the hall-of-fame file `name`.
void CopyHallOfFame(std::string_view name, std::string_view copyName) {
  if (IsNoneFileName(copyName)) return;
  const std::vector<std::string> lines = platform::ReadTextLines(name);
  platform::ReplaceFile(copyName, JoinLines(lines, 0, lines.size()));
}

// Keeps the first `headerLines` lines and the last `keep` entries; 0 keeps all, a number below 0
// none.
void TrimHallOfFame(std::string_view name, std::size_t headerLines, int keep) {
  if (keep == 0) return;
  const std::vector<std::string> lines = platform::ReadTextLines(name);
  const long entries = static_cast<long>(lines.size()) - static_cast<long>(headerLines);
  if (entries <= keep) return;
  const std::size_t firstKept = lines.size() - static_cast<std::size_t>(keep < 0 ? 0 : keep);
  platform::ReplaceFile(
      name, JoinLines(lines, 0, headerLines) + JoinLines(lines, firstKept, lines.size()));
}

}  // namespace

const PlayerRecord* MonthWinner(std::span<const PlayerRecord> records) {
  const PlayerRecord* winner = nullptr;
  for (const PlayerRecord& record : records) {
    if (record.Score > 0 && (winner == nullptr || record.Score > winner->Score)) winner = &record;
  }
  return winner;
}

void ArchiveMonthWinner(std::span<const PlayerRecord> records, int year, int month,
                        const HallOfFameSettings& settings) {
  const PlayerRecord* winner = MonthWinner(records);
  if (winner == nullptr) return;
  const HallOfFameEntry entry = MakeHallOfFameEntry(*winner, year, month);
  AddToHallOfFame(kPlainHallOfFameName, PlainHallOfFameHeader(settings.BbsName),
                  PlainHallOfFameLine(entry));
  AddToHallOfFame(kAnsiHallOfFameName, AnsiHallOfFameHeader(settings.BbsName),
                  AnsiHallOfFameLine(entry));
  // The copies are made before the trimming, so a bulletin can hold one entry more than is kept.
  CopyHallOfFame(kPlainHallOfFameName, settings.PlainCopyName);
  CopyHallOfFame(kAnsiHallOfFameName, settings.AnsiCopyName);
  TrimHallOfFame(kPlainHallOfFameName, kPlainHallOfFameHeaderLines, settings.Length);
  TrimHallOfFame(kAnsiHallOfFameName, kAnsiHallOfFameHeaderLines, settings.Length);
}

}  // namespace marlo::records
