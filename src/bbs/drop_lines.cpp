#include "bbs/drop_lines.h"

#include "bbs/drop_text.h"
#include "bbs/drop_time.h"
#include "platform/text_field.h"
#include "platform/text_number.h"

namespace marlo::bbs {

namespace {

void StoreNumber(const FieldRef& field, std::string_view text, int location, CallerState& caller) {
  if (const IntField* f = std::get_if<IntField>(&field)) {
    caller.*(*f) = NumberToInt16(text, location);
  } else if (const LongField* g = std::get_if<LongField>(&field)) {
    caller.*(*g) = NumberToInt32(text, location);
  }
}

void StoreKeptNumber(const FieldRef& field, std::string_view text, CallerState& caller) {
  if (const IntField* f = std::get_if<IntField>(&field)) {
    caller.*(*f) = platform::Int16FromText(text);
  } else if (const LongField* g = std::get_if<LongField>(&field)) {
    caller.*(*g) = platform::Int32FromText(text);
  }
}

std::int64_t NumberOf(const FieldRef& field, const CallerState& caller) {
  if (const IntField* f = std::get_if<IntField>(&field)) return caller.*(*f);
  if (const LongField* g = std::get_if<LongField>(&field)) return caller.*(*g);
  return 0;
}

}  // namespace

void ReadDropLines(std::span<const DropLineRule> rules, std::span<const std::string> lines,
                   bool trimLines, int location, CallerState& caller) {
  for (const DropLineRule& rule : rules) {
    std::string_view raw = DropLine(lines, rule.Line);
    std::string_view line = trimLines ? platform::Trim(raw) : raw;
    std::string_view trimmed = platform::Trim(raw);
    switch (rule.Kind) {
      case DropLineKind::kText:
        caller.*std::get<TextField>(rule.Field) = line;
        break;
      case DropLineKind::kTrimmedText:
        caller.*std::get<TextField>(rule.Field) = trimmed;
        break;
      case DropLineKind::kUpperText:
        caller.*std::get<TextField>(rule.Field) = platform::UpperCase(line);
        break;
      case DropLineKind::kTextIfPresent:
        if (!line.empty()) caller.*std::get<TextField>(rule.Field) = line;
        break;
      case DropLineKind::kNumber:
      case DropLineKind::kNumberBlank:
        StoreNumber(rule.Field, line, location, caller);
        break;
      case DropLineKind::kNumberKept:
        StoreKeptNumber(rule.Field, line, caller);
        break;
      case DropLineKind::kYesMinus1:
        caller.*std::get<IntField>(rule.Field) = trimmed == "Y" ? -1 : 0;
        break;
      case DropLineKind::kYesOne:
        caller.*std::get<IntField>(rule.Field) = trimmed == "Y" ? 1 : 0;
        break;
      case DropLineKind::kTrueOne:
        caller.*std::get<IntField>(rule.Field) = platform::UpperCase(trimmed) == "TRUE" ? 1 : 0;
        break;
    }
  }
}

std::vector<std::string> WriteDropLines(std::span<const DropLineRule> rules, int lineCount,
                                        const CallerState& caller) {
  std::vector<std::string> lines(static_cast<std::size_t>(lineCount > 0 ? lineCount : 0));
  for (const DropLineRule& rule : rules) {
    if (rule.Line > lineCount) break;
    const FieldRef& field =
        std::holds_alternative<std::monostate>(rule.WrittenFrom) ? rule.Field : rule.WrittenFrom;
    std::string& out = lines[static_cast<std::size_t>(rule.Line) - 1];
    switch (rule.Kind) {
      case DropLineKind::kText:
      case DropLineKind::kUpperText:
      case DropLineKind::kTextIfPresent:
        out = caller.*std::get<TextField>(field);
        break;
      case DropLineKind::kTrimmedText:
        out = platform::Trim(caller.*std::get<TextField>(field));
        break;
      case DropLineKind::kNumber:
      case DropLineKind::kNumberKept:
        out = FormatNumber(NumberOf(field, caller));
        break;
      case DropLineKind::kNumberBlank:
        out = FormatNumberWithBlank(NumberOf(field, caller));
        break;
      case DropLineKind::kYesMinus1:
        out = caller.*std::get<IntField>(field) == -1 ? "Y" : "N";
        break;
      case DropLineKind::kYesOne:
        out = caller.*std::get<IntField>(field) == 1 ? "Y" : "N";
        break;
      case DropLineKind::kTrueOne:
        out = caller.*std::get<IntField>(field) == 1 ? "TRUE" : "FALSE";
        break;
    }
  }
  return lines;
}

bool SetPortFromText(std::string_view portText, int location, CallerState& caller) {
  caller.ComPort = NumberToInt16(Mid(portText, 4), location);
  if (caller.ComPort >= 1 && caller.ComPort <= 15) return false;
  caller.ComPort = 0;
  caller.LocalMode = 1;
  caller.ConnectBaud = "LOCAL";
  return true;
}

void SetLogonFromClock(const platform::ClockTime& now, CallerState& caller) {
  caller.LogonTimeText = ClockHhMm(now);
  caller.LogonMinute = MinuteOfDay(now);
}

void SetLogonFromLine(std::string_view line, CallerState& caller) {
  caller.LogonTimeText = platform::Trim(line.substr(0, 5));
  caller.LogonMinute = MinutesOfTimeText(caller.LogonTimeText);
}

}  // namespace marlo::bbs
