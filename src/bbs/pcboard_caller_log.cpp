/*
 * Builds PCBoard caller-log records, the log path of a node and the offset at which to append.
 * Each record is the text fitted to 62 characters by FitField, followed by CR LF.
 */
#include "bbs/pcboard_caller_log.h"

#include "bbs/drop_text.h"
#include "bbs/drop_time.h"
#include "platform/text_field.h"

namespace marlo::bbs {

namespace {

// 64-byte record minus the two bytes of CR LF.
constexpr std::size_t kLineWidth = kCallerLogRecordSize - 2;

std::string LogRecord(std::string_view line) {
  return platform::FitField(line, kLineWidth).append(platform::kCrLf);
}

}  // namespace

std::string CallerLogPath(std::string_view callerLogBase, std::int16_t nodeNumber) {
  std::string path(callerLogBase);
  // Base "CALLER" with node 3 gives "CALLER3". Node 0 or below uses the base alone.
  if (nodeNumber > 0) path += FormatNumber(nodeNumber);
  return path;
}

std::int64_t CallerLogAppendOffset(std::int64_t fileLength) {
  const auto record = static_cast<std::int64_t>(kCallerLogRecordSize);
  // Rounds down to a whole record: a 130-byte file gives 128.
  return fileLength / record * record;
}

std::string FormatCallerLogEntry(const CallerState& caller, const platform::ClockTime& now) {
  std::string entry;
  entry += LogRecord("      Logged off from (" + caller.DoorName + ")");
  entry += LogRecord("      Minutes Used:" + FormatNumberWithBlank(caller.MinutesUsed));
  entry +=
      LogRecord(DateMmDdYy(now) + " (" + ClockHhMm(now) + ") (" + FormatNumber(caller.NodeNumber) +
                ") " + std::string(platform::Trim(caller.UserName)) + " Off Normally");
  // A line of 62 asterisks closes the entry.
  entry += LogRecord(std::string(kLineWidth, '*'));
  return entry;
}

}  // namespace marlo::bbs
