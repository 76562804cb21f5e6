#include "platform/ansi_parser.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

std::string Hex(std::uint8_t b) {
  const char* digits = "0123456789ABCDEF";
  return {'<', digits[b >> 4], digits[b & 15], '>'};
}

// The actions of a byte stream as text: printed characters as themselves (codes outside
// 32-126 as <XX>), controls as !<XX>, CSI sequences as CSI(private params intermediate final),
// ESC sequences as ESC(intermediate final).
std::string Trace(std::string_view bytes) {
  AnsiParser p;
  std::string out;
  for (char c : bytes) {
    const AnsiAction a = AnsiStep(p, static_cast<std::uint8_t>(c));
    switch (a.Kind) {
      case AnsiActionKind::None:
        break;
      case AnsiActionKind::Print:
        out +=
            a.Byte >= 32 && a.Byte < 127 ? std::string(1, static_cast<char>(a.Byte)) : Hex(a.Byte);
        break;
      case AnsiActionKind::Execute:
        out += "!" + Hex(a.Byte);
        break;
      case AnsiActionKind::CsiDispatch: {
        out += "CSI(";
        if (p.Private) out += static_cast<char>(p.Private);
        for (int i = 0; i < p.ParamCount; ++i) {
          if (i) out += ';';
          out += std::to_string(p.Params[i]);
        }
        if (p.Intermediate) out += static_cast<char>(p.Intermediate);
        out += static_cast<char>(a.Byte);
        out += ')';
        break;
      }
      case AnsiActionKind::EscDispatch:
        out += "ESC(";
        if (p.Intermediate) out += static_cast<char>(p.Intermediate);
        out += static_cast<char>(a.Byte);
        out += ')';
        break;
    }
  }
  return out;
}

struct Case {
  const char* Name;
  std::string_view Input;
  const char* Expected;
};

TEST(AnsiParserTest, SplitsTextControlsAndSequences) {
  const Case cases[] = {
      {"text", "ab", "ab"},
      {"door colour", "\x1B[1;33;44mX", "CSI(1;33;44m)X"},
      {"position", "\x1B[23;26f", "CSI(23;26f)"},
      {"no parameters", "\x1B[m", "CSI(m)"},
      {"empty first parameter", "\x1B[;5H", "CSI(0;5H)"},
      {"trailing semicolon", "\x1B[5;H", "CSI(5;0H)"},
      {"private marker", "\x1B[?25l", "CSI(?25l)"},
      {"intermediate", "\x1B[0 q", "CSI(0 q)"},
      {"esc sequence",
       "\x1B"
       "7\x1B(B",
       "ESC(7)ESC((B)"},
      {"controls", "\a\b\t\n\f\r", "!<07>!<08>!<09>!<0A>!<0C>!<0D>"},
      {"nul is dropped", std::string_view("a\0b", 3), "ab"},
      {"pc glyphs print", "\x03\x06\x0B\x18\x1A\x1F\x7F\x80\x9B\xB3\xFF",
       "<03><06><0B><18><1A><1F><7F><80><9B><B3><FF>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trace(c.Input), c.Expected) << c.Name;
}

TEST(AnsiParserTest, MalformedSequencesAreDroppedAndTheTextGoesOn) {
  const Case cases[] = {
      {"CAN cancels", "\x1B[12\x18X", "X"},
      {"SUB cancels", "\x1B[12\x1AX", "X"},
      {"ESC restarts", "\x1B[1\x1B[2J", "CSI(2J)"},
      {"control inside acts", "\x1B[1\r\nA", "!<0D>!<0A>CSI(1A)"},
      {"colon sub-parameters", "\x1B[38:5:1mX", "X"},
      {"marker after digits", "\x1B[1?mX", "X"},
      {"digit after intermediate", "\x1B[ 1mX", "X"},
      {"high byte ends a sequence", "\x1B[1\xB0X", "X"},
      {"high byte after ESC", "\x1B\xB0X", "X"},
      {"DEL inside is ignored", "\x1B[1\x7Fm", "CSI(1m)"},
      {"OSC ended by BEL", "\x1B]0;title\aX", "X"},
      {"OSC ended by ST", "\x1B]0;title\x1B\\X", "ESC(\\)X"},
      {"DCS ended by ST", "\x1BPq#0\x1B\\X", "ESC(\\)X"},
      {"unfinished at the end", "X\x1B[1;2", "X"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trace(c.Input), c.Expected) << c.Name;
}

TEST(AnsiParserTest, ParametersAreBounded) {
  std::string many = "\x1B[";
  for (int i = 1; i <= 20; ++i) many += std::to_string(i) + ";";
  many += "m";
  EXPECT_EQ(Trace(many), "CSI(1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16m)");
  EXPECT_EQ(Trace("\x1B[99999999999999999999;7H"), "CSI(9999;7H)");
}

TEST(AnsiParserTest, ParamFallback) {
  AnsiParser p;
  for (char c : std::string_view("\x1B[0;7;H")) AnsiStep(p, static_cast<std::uint8_t>(c));
  EXPECT_EQ(AnsiParam(p, 0, 1), 1);  // 0 and empty take the fallback
  EXPECT_EQ(AnsiParam(p, 1, 1), 7);
  EXPECT_EQ(AnsiParam(p, 2, 1), 1);
  EXPECT_EQ(AnsiParam(p, 5, 3), 3);
}

}  // namespace
}  // namespace marlo::platform
