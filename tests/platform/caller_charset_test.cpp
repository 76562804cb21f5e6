// The caller's character set: MARLO_CHARSET, the UTF-8 codecs between the door's code page 437
// and a caller's UTF-8 terminal, and the start-up probe's answer taken out of the keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/caller_charset.h"
#include "platform/cursor_probe.h"
#include "platform/utf8_input.h"
#include "platform/utf8_output.h"

namespace marlo::platform {
namespace {

TEST(CallerCharsetTest, ReadsTheSetting) {
  struct Case {
    const char* Value;
    std::optional<CharsetSetting> Expected;
  } cases[] = {
      {nullptr, CharsetSetting::Cp437},
      {"", CharsetSetting::Cp437},
      {"cp437", CharsetSetting::Cp437},
      {"CP437", CharsetSetting::Cp437},
      {"utf8", CharsetSetting::Utf8},
      {"UTF-8", CharsetSetting::Utf8},
      {"auto", CharsetSetting::Auto},
      {"Auto", CharsetSetting::Auto},
      {"latin1", std::nullopt},
      {"utf8 ", std::nullopt},
      {"437", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value == nullptr ? "(unset)" : c.Value);
    EXPECT_EQ(ParseCharsetSetting(c.Value), c.Expected);
  }
}

std::string Encode(std::string_view cp437) {
  Utf8Encoder encoder;
  std::string out;
  EncodeForUtf8Caller(encoder, cp437, out);
  return out;
}

TEST(Utf8OutputTest, TranslatesCharactersAndKeepsControlsAndSequences) {
  struct Case {
    const char* Name;
    std::string Cp437;
    std::string Utf8;
  } cases[] = {
      {"ASCII", "Deal 6", "Deal 6"},
      {"the suits, glyphs of control codes", "\x03\x04\x05\x06", "\u2665\u2666\u2663\u2660"},
      {"card edges and frame", "\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB", "┌─┐│└┘╔═╗"},
      {"shades and blocks", "\xB0\xB1\xB2\xDB", "░▒▓█"},
      {"the house of code 127", "\x7F", "\u2302"},
      {"accented letters", "\x82\x81", "éü"},
      {"CR LF BS BEL TAB FF and NUL act", std::string("\r\n\b\a\t\f\0", 7),
       std::string("\r\n\b\a\t\f\0", 7)},
      {"colour and position", "\x1B[1;33;44m\x1B[5;10fA\x1B[0m", "\x1B[1;33;44m\x1B[5;10fA\x1B[0m"},
      {"ClearScreen homes the cursor", "\x1B[1;37;40m\x1B[2J", "\x1B[1;37;40m\x1B[2J\x1B[H"},
      {"other erases do not", "\x1B[J\x1B[1J\x1B[0K", "\x1B[J\x1B[1J\x1B[0K"},
      {"a private 2J is not a clear", "\x1B[?2J", "\x1B[?2J"},
      {"glyph bytes inside a sequence are not text", "\x1B[\x31;2H\xC4", "\x1B[1;2H─"},
      {"a high byte ends a sequence",
       "\x1B[1\xC4"
       "A",
       "\x1B[1\x18"
       "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Encode(c.Cp437), c.Utf8);
  }
}

TEST(Utf8OutputTest, SequencesSplitAcrossSendsAreFollowed) {
  Utf8Encoder encoder;
  std::string out;
  EncodeForUtf8Caller(encoder, "\x1B[", out);
  EncodeForUtf8Caller(encoder, "2", out);
  EncodeForUtf8Caller(encoder, "J\x03", out);
  EXPECT_EQ(out, "\x1B[2J\x1B[H\u2665");
}

std::string Decode(std::string_view bytes) {
  Utf8Decoder decoder;
  std::string out;
  DecodeUtf8FromCaller(decoder, bytes, out);
  return out;
}

TEST(Utf8InputTest, OneCodeForEachCharacter) {
  const std::string none(1, static_cast<char>(kNoCp437Code));
  struct Case {
    const char* Name;
    std::string Utf8;
    std::string Codes;
  } cases[] = {
      {"ASCII and its controls", "y\r\b\x7F\x1B", "y\r\b\x7F\x1B"},
      {"a letter of code page 437", "é", "\x82"},
      {"a box line", "╔", "\xC9"},
      {"a heart would be Ctrl-C", "♥", none},
      {"a musical note would be Enter", "♪", none},
      {"the house would be DEL", "⌂", none},
      {"no code page 437 form", "€", none},
      {"four bytes", "😀", none},
      {"a stray continuation byte",
       "\x80"
       "a",
       none + "a"},
      {"a byte that starts nothing", "\xFF\xF5\xC0", none + none + none},
      {"an overlong form", "\xE0\x80\xAF", none},
      {"a surrogate", "\xED\xA0\x80", none},
      {"above U+10FFFF", "\xF4\x90\x80\x80", none},
      {"cut short by ASCII",
       "\xC3"
       "A",
       none + "A"},
      {"cut short by another start", "\xE2\x95\xC3\xA9", none + "\x82"},
      {"a word", "Café!", "Caf\x82!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Decode(c.Utf8), c.Codes);
  }
}

TEST(Utf8InputTest, ACharacterSplitAcrossReadsIsOneCode) {
  Utf8Decoder decoder;
  std::string out;
  DecodeUtf8FromCaller(decoder, "\xE2", out);
  DecodeUtf8FromCaller(decoder, "\x95", out);
  EXPECT_EQ(out, "");
  DecodeUtf8FromCaller(decoder, "\x94x", out);
  EXPECT_EQ(out, "\xC9x");
}

struct Filtered {
  std::string Keys;
  std::optional<CursorPosition> Answer;
  bool Armed;
};

Filtered Filter(std::initializer_list<std::string_view> reads, bool armed = true) {
  CursorAnswerFilter filter;
  filter.Armed = armed;
  Filtered result;
  for (std::string_view read : reads) FilterCursorAnswer(filter, read, result.Keys);
  result.Answer = filter.Answer;
  result.Armed = filter.Armed;
  return result;
}

TEST(CursorProbeTest, TheAnswerIsTakenOutOfTheKeysOnce) {
  struct Case {
    const char* Name;
    std::initializer_list<std::string_view> Reads;
    std::string Keys;
    std::optional<CursorPosition> Answer;
  } cases[] = {
      {"the answer alone", {"\x1B[24;2R"}, "", CursorPosition{24, 2}},
      {"among keys", {"ab\x1B[1;3Rcd"}, "abcd", CursorPosition{1, 3}},
      {"split across reads", {"\x1B", "[1", "2;", "80R"}, "", CursorPosition{12, 80}},
      {"a second answer is a key", {"\x1B[1;2R\x1B[1;2R"}, "\x1B[1;2R", CursorPosition{1, 2}},
      {"an arrow key passes", {"\x1B[A"}, "\x1B[A", std::nullopt},
      {"Escape, then the answer", {"\x1B\x1B[5;2R"}, "\x1B", CursorPosition{5, 2}},
      {"too many digits", {"\x1B[12345;1R"}, "\x1B[12345;1R", std::nullopt},
      {"no row", {"\x1B[;2R"}, "\x1B[;2R", std::nullopt},
      {"a start still open is held", {"x\x1B[3"}, "x", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Filtered f = Filter(c.Reads);
    EXPECT_EQ(f.Keys, c.Keys);
    EXPECT_EQ(f.Answer, c.Answer);
    EXPECT_EQ(f.Armed, !c.Answer.has_value());
  }
}

TEST(CursorProbeTest, WithoutAProbeEveryByteIsAKey) {
  EXPECT_EQ(Filter({"\x1B[1;2R"}, false).Keys, "\x1B[1;2R");
}

TEST(CursorProbeTest, OneColumnMovedIsUtf8) {
  EXPECT_EQ(CharsetFromProbe(CursorPosition{7, 2}), CallerCharset::Utf8);
  EXPECT_EQ(CharsetFromProbe(CursorPosition{7, 3}), CallerCharset::Cp437);
  EXPECT_EQ(CharsetFromProbe(CursorPosition{7, 1}), CallerCharset::Cp437);
  EXPECT_EQ(CharsetFromProbe(std::nullopt), CallerCharset::Cp437);
}

}  // namespace
}  // namespace marlo::platform
