#include "platform/ansi_parser.h"

#include <algorithm>

namespace marlo::platform {
namespace {

enum class Op : std::uint8_t {
  Ignore,
  Print,
  Execute,
  Clear,    // start of a new sequence
  Collect,  // intermediate byte
  Param,    // digit or ';'
  Private,  // private marker after CSI
  CsiDispatch,
  EscDispatch,
};

struct Transition {
  Op Action = Op::Ignore;
  AnsiState Next = AnsiState::Ground;
};

struct Rule {
  AnsiState From;
  std::uint8_t Low;
  std::uint8_t High;
  Op Action;
  AnsiState Next;
};

using S = AnsiState;
constexpr int Index(S s) { return static_cast<int>(s); }

// Rules are applied in order, a later rule overriding an earlier one for the same bytes.
// Within a sequence the C0 controls still act, CAN and SUB cancel it and ESC restarts it.
constexpr Rule kRules[] = {
    // ground: everything prints except the controls the console acts on
    {S::Ground, 0x00, 0xFF, Op::Print, S::Ground},
    {S::Ground, 0x00, 0x00, Op::Ignore, S::Ground},
    {S::Ground, 0x07, 0x0A, Op::Execute, S::Ground},  // BEL BS TAB LF
    {S::Ground, 0x0C, 0x0D, Op::Execute, S::Ground},  // FF CR
    {S::Ground, 0x1B, 0x1B, Op::Clear, S::Escape},

    {S::Escape, 0x20, 0x2F, Op::Collect, S::EscapeIntermediate},
    {S::Escape, 0x30, 0x7E, Op::EscDispatch, S::Ground},
    {S::Escape, '[', '[', Op::Clear, S::CsiEntry},
    {S::Escape, ']', ']', Op::Ignore, S::IgnoredString},
    {S::Escape, 'P', 'P', Op::Ignore, S::IgnoredString},
    {S::Escape, 'X', 'X', Op::Ignore, S::IgnoredString},
    {S::Escape, '^', '_', Op::Ignore, S::IgnoredString},

    {S::EscapeIntermediate, 0x20, 0x2F, Op::Collect, S::EscapeIntermediate},
    {S::EscapeIntermediate, 0x30, 0x7E, Op::EscDispatch, S::Ground},

    {S::CsiEntry, 0x20, 0x2F, Op::Collect, S::CsiIntermediate},
    {S::CsiEntry, 0x30, 0x39, Op::Param, S::CsiParam},
    {S::CsiEntry, 0x3A, 0x3A, Op::Ignore, S::CsiIgnore},
    {S::CsiEntry, 0x3B, 0x3B, Op::Param, S::CsiParam},
    {S::CsiEntry, 0x3C, 0x3F, Op::Private, S::CsiParam},
    {S::CsiEntry, 0x40, 0x7E, Op::CsiDispatch, S::Ground},

    {S::CsiParam, 0x20, 0x2F, Op::Collect, S::CsiIntermediate},
    {S::CsiParam, 0x30, 0x39, Op::Param, S::CsiParam},
    {S::CsiParam, 0x3A, 0x3A, Op::Ignore, S::CsiIgnore},
    {S::CsiParam, 0x3B, 0x3B, Op::Param, S::CsiParam},
    {S::CsiParam, 0x3C, 0x3F, Op::Ignore, S::CsiIgnore},
    {S::CsiParam, 0x40, 0x7E, Op::CsiDispatch, S::Ground},

    {S::CsiIntermediate, 0x20, 0x2F, Op::Collect, S::CsiIntermediate},
    {S::CsiIntermediate, 0x30, 0x3F, Op::Ignore, S::CsiIgnore},
    {S::CsiIntermediate, 0x40, 0x7E, Op::CsiDispatch, S::Ground},

    {S::CsiIgnore, 0x40, 0x7E, Op::Ignore, S::Ground},

    {S::IgnoredString, 0x07, 0x07, Op::Ignore, S::Ground},
    {S::IgnoredString, 0x18, 0x18, Op::Ignore, S::Ground},
    {S::IgnoredString, 0x1A, 0x1A, Op::Ignore, S::Ground},
    {S::IgnoredString, 0x1B, 0x1B, Op::Clear, S::Escape},
};

using Table = std::array<std::array<Transition, 256>, kAnsiStateCount>;

constexpr void Fill(Table& table, S from, int low, int high, Op action, S next) {
  for (int b = low; b <= high; ++b) table[Index(from)][b] = Transition{action, next};
}

constexpr Table BuildTable() {
  Table table{};
  // Inside a sequence (every state but ground and the ignored string), by default: C0 controls
  // act, DEL is ignored, CAN/SUB and bytes from 128 up end the sequence, ESC restarts.
  for (S s : {S::Escape, S::EscapeIntermediate, S::CsiEntry, S::CsiParam, S::CsiIntermediate,
              S::CsiIgnore}) {
    Fill(table, s, 0x00, 0x1F, Op::Execute, s);
    Fill(table, s, 0x18, 0x18, Op::Ignore, S::Ground);
    Fill(table, s, 0x1A, 0x1A, Op::Ignore, S::Ground);
    Fill(table, s, 0x1B, 0x1B, Op::Clear, S::Escape);
    Fill(table, s, 0x20, 0x7F, Op::Ignore, s);
    Fill(table, s, 0x80, 0xFF, Op::Ignore, S::Ground);
  }
  Fill(table, S::IgnoredString, 0x00, 0xFF, Op::Ignore, S::IgnoredString);
  for (const Rule& r : kRules) Fill(table, r.From, r.Low, r.High, r.Action, r.Next);
  return table;
}

constexpr Table kTable = BuildTable();

void AddParamByte(AnsiParser& p, std::uint8_t byte) {
  if (p.ParamCount == 0) p.ParamCount = 1;
  if (byte == ';') {
    // One past the last slot marks a sequence whose further parameters are dropped.
    if (p.ParamCount <= kAnsiMaxParams) ++p.ParamCount;
    if (p.ParamCount <= kAnsiMaxParams) p.Params[p.ParamCount - 1] = 0;
    return;
  }
  if (p.ParamCount > kAnsiMaxParams) return;
  std::uint16_t& value = p.Params[p.ParamCount - 1];
  int next = value * 10 + (byte - '0');
  value = static_cast<std::uint16_t>(std::min<int>(next, kAnsiMaxParamValue));
}

}  // namespace

AnsiAction AnsiStep(AnsiParser& p, std::uint8_t byte) {
  const Transition t = kTable[Index(p.State)][byte];
  p.State = t.Next;
  switch (t.Action) {
    case Op::Ignore:
      return {};
    case Op::Print:
      return {AnsiActionKind::Print, byte};
    case Op::Execute:
      return {AnsiActionKind::Execute, byte};
    case Op::Clear:
      p.Params = {};
      p.ParamCount = 0;
      p.Private = 0;
      p.Intermediate = 0;
      return {};
    case Op::Collect:
      p.Intermediate = byte;
      return {};
    case Op::Param:
      AddParamByte(p, byte);
      return {};
    case Op::Private:
      p.Private = byte;
      return {};
    case Op::CsiDispatch:
      p.ParamCount = std::min(p.ParamCount, kAnsiMaxParams);
      return {AnsiActionKind::CsiDispatch, byte};
    case Op::EscDispatch:
      return {AnsiActionKind::EscDispatch, byte};
  }
  return {};
}

int AnsiParam(const AnsiParser& p, int i, int fallback) {
  if (i < 0 || i >= p.ParamCount || p.Params[i] == 0) return fallback;
  return p.Params[i];
}

}  // namespace marlo::platform
