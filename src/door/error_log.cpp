#include "door/error_log.h"

#include <cstdio>

#include "platform/text_field.h"

namespace marlo::door {
namespace {

// A number as the log has always written it: a blank where a minus sign would stand, and a
// blank after it.
std::string LogNumber(int value) {
  std::string text = value < 0 ? "" : " ";
  text += std::to_string(value);
  text += ' ';
  return text;
}

std::string Stamp(const platform::ClockTime& when) {
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, " ON %02d-%02d-%04d AT %02d:%02d:%02d", when.Month, when.Day,
                when.Year, when.Hour, when.Minute, when.Second);
  return stamp;
}

}  // namespace

std::string FormatErrorLogLine(int errorNumber, int location, const platform::ClockTime& when,
                               std::string_view detail) {
  std::string line =
      "Hinges: ERROR # " + LogNumber(errorNumber) + " in Line" + LogNumber(location) + Stamp(when);
  if (detail.empty()) return line;
  return line + "  " + platform::BlankControlCharacters(detail.substr(0, kMostLoggedDetail));
}

std::string FormatExitErrorLogLine(int errorNumber, int location, const platform::ClockTime& when) {
  return "Hinges: ERROR # " + LogNumber(errorNumber) + " AT LINE " + LogNumber(location) +
         Stamp(when);
}

std::string FormatPartialRecordLogLine(std::string_view fileName, std::int64_t wholeRecords,
                                       std::int64_t extraBytes, const platform::ClockTime& when) {
  return "Hinges: " + std::string(fileName) + " holds " + std::to_string(extraBytes) +
         " bytes after its " + std::to_string(wholeRecords) +
         " whole records, left for the next record " + Stamp(when);
}

}  // namespace marlo::door
