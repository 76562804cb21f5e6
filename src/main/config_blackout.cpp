#include "main/config_blackout.h"

#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::mainseq {
namespace {

double Opening(std::string_view entry) { return platform::WholeNumber(entry.substr(0, 4)); }
double Closing(std::string_view entry) { return platform::WholeNumber(entry.substr(5, 4)); }

}  // namespace

bool IsBlackoutPlaceholder(std::string_view entry) {
  return platform::UpperCase(entry) == "XXXX/YYYY";
}

bool BlackoutEntryValid(std::string_view entry) {
  if (entry.size() != 9 || entry[4] != '/') return false;
  return IsBlackoutPlaceholder(entry) || Closing(entry) > Opening(entry);
}

bool BlackoutEntriesValid(std::span<const std::string> entries) {
  for (const std::string& entry : entries) {
    if (!BlackoutEntryValid(entry)) return false;
  }
  return true;
}

int TimeOfDayHhmm(int hour, int minute) { return hour * 100 + minute; }

bool InBlackout(std::span<const std::string> entries, int hhmm) {
  for (const std::string& entry : entries) {
    if (!BlackoutEntryValid(entry) || IsBlackoutPlaceholder(entry)) continue;
    if (Opening(entry) <= hhmm && hhmm <= Closing(entry)) return true;
  }
  return false;
}

std::vector<std::string> BlackoutScreenLines(std::span<const std::string> entries) {
  std::vector<std::string> lines;
  for (const std::string& entry : entries) {
    if (!BlackoutEntryValid(entry) || IsBlackoutPlaceholder(entry)) continue;
    const std::string_view e = entry;
    lines.push_back(std::string(lines.empty() ? "Between  " : "         ") +
                    std::string(e.substr(0, 2)) + ":" + std::string(e.substr(2, 2)) + " and " +
                    std::string(e.substr(5, 2)) + ":" + std::string(e.substr(7, 2)));
  }
  return lines;
}

}  // namespace marlo::mainseq
