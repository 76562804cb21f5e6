// The line table of a text drop file: which caller-state field each line fills and how it is
// converted, read by one loop and written back by its inverse. What a format derives beyond
// that (a port number from the port text, a flag from a record number) its own reader does after
// the loop, and its writer patches the few lines that are not a plain field.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bbs/caller_state.h"
#include "platform/clock.h"

namespace marlo::bbs {

using TextField = std::string CallerState::*;
using IntField = std::int16_t CallerState::*;
using LongField = std::int32_t CallerState::*;
using FieldRef = std::variant<std::monostate, TextField, IntField, LongField>;

enum class DropLineKind {
  kText,           // the line as read (trimmed in the formats that trim)
  kTrimmedText,    // trimmed both ways, also in a format whose lines are taken as they are
  kUpperText,      // read upper-cased, written as stored
  kTextIfPresent,  // read only when the line is not empty (the field keeps its value otherwise)
  kNumber,         // the line's number; written as a signed number without a blank
  kNumberBlank,    // read as kNumber; written with a leading blank when 0 or more
  kNumberKept,     // the line's number kept to the field's range (no overflow); written as kNumber
  kYesMinus1,      // -1 when the trimmed line is "Y", else 0; written "Y" for -1, else "N"
  kYesOne,         // 1 when the trimmed line is "Y", else 0; written "Y" for 1, else "N"
  kTrueOne,        // 1 when the trimmed line upper-cased is "TRUE", else 0; written "TRUE"/"FALSE"
};

struct DropLineRule {
  int Line;
  DropLineKind Kind;
  FieldRef Field;
  FieldRef WrittenFrom = {};  // empty: the same field (only the minutes-left lines differ)
};

// Checks a line table when it is compiled: lines ascending from 1 to at most `maxLines`, and each
// kind paired with a field of the type it converts to.
constexpr bool ValidLineTable(std::span<const DropLineRule> rules, int maxLines) {
  int previous = 0;
  for (const DropLineRule& rule : rules) {
    if (rule.Line <= previous || rule.Line > maxLines) return false;
    previous = rule.Line;
    const bool text = std::holds_alternative<TextField>(rule.Field);
    const bool integer = std::holds_alternative<IntField>(rule.Field);
    const bool number = integer || std::holds_alternative<LongField>(rule.Field);
    switch (rule.Kind) {
      case DropLineKind::kText:
      case DropLineKind::kTrimmedText:
      case DropLineKind::kUpperText:
      case DropLineKind::kTextIfPresent:
        if (!text) return false;
        break;
      case DropLineKind::kNumber:
      case DropLineKind::kNumberBlank:
      case DropLineKind::kNumberKept:
        if (!number) return false;
        break;
      case DropLineKind::kYesMinus1:
      case DropLineKind::kYesOne:
      case DropLineKind::kTrueOne:
        if (!integer) return false;
        break;
    }
    if (!std::holds_alternative<std::monostate>(rule.WrittenFrom) &&
        rule.WrittenFrom.index() != rule.Field.index()) {
      return false;
    }
  }
  return true;
}

// Stores every line of the table into the caller state. `trimLines`: lines are trimmed before
// conversion (every format but TRIBBS.SYS). A number too large for its field raises error 6 at
// `location`.
void ReadDropLines(std::span<const DropLineRule> rules, std::span<const std::string> lines,
                   bool trimLines, int location, CallerState& caller);

// The first `lineCount` lines as the table writes them from the caller state; lines the table
// does not name are empty.
std::vector<std::string> WriteDropLines(std::span<const DropLineRule> rules, int lineCount,
                                        const CallerState& caller);

// Derivations several formats share.

// ComPort from a port text such as "COM2:" (the number after its first three characters). A port
// outside 1 to 15 means a local login: ComPort 0, LocalMode 1, ConnectBaud "LOCAL". Returns
// whether the login is local.
bool SetPortFromText(std::string_view portText, int location, CallerState& caller);
// LogonTimeText and LogonMinute from the clock time of the start.
void SetLogonFromClock(const platform::ClockTime& now, CallerState& caller);
// LogonTimeText (the first five characters of the line, trimmed) and LogonMinute from a
// "HH:MM ..." logon line.
void SetLogonFromLine(std::string_view line, CallerState& caller);

}  // namespace marlo::bbs
