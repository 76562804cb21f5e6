#include "platform/key_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

std::string Ext(int scan) { return ExtendedKey(static_cast<unsigned char>(scan)); }

struct Case {
  std::string Bytes;
  int ElapsedMs;
  KeyMatch Match;
  std::size_t Length;
  std::string Key;
};

void Check(const Case& c) {
  const KeyDecode d = DecodeKey(c.Bytes, c.ElapsedMs);
  std::string shown;
  for (unsigned char b : c.Bytes)
    shown += b >= 32 && b < 127 ? std::string(1, static_cast<char>(b)) : "\\" + std::to_string(b);
  EXPECT_EQ(d.Match, c.Match) << shown << " after " << c.ElapsedMs << " ms";
  EXPECT_EQ(d.Length, c.Length) << shown;
  EXPECT_EQ(d.Key, c.Key) << shown;
}

constexpr auto C = KeyMatch::Complete;
constexpr auto N = KeyMatch::NoMatch;
constexpr auto P = KeyMatch::Partial;

TEST(KeyDecoderTest, SysopKeysInEveryTerminalsForm) {
  const Case cases[] = {
      {"\x1B[A", 0, C, 3, Ext(0x48)},
      {"\x1BOA", 0, C, 3, Ext(0x48)},
      {"\x1B[B", 0, C, 3, Ext(0x50)},
      {"\x1BOB", 0, C, 3, Ext(0x50)},
      {"\x1B[C", 0, C, 3, Ext(0x4D)},
      {"\x1BOC", 0, C, 3, Ext(0x4D)},
      {"\x1B[D", 0, C, 3, Ext(0x4B)},
      {"\x1BOD", 0, C, 3, Ext(0x4B)},
      {"\x1B[H", 0, C, 3, Ext(0x47)},
      {"\x1BOH", 0, C, 3, Ext(0x47)},
      {"\x1B[1~", 0, C, 4, Ext(0x47)},
      {"\x1B[7~", 0, C, 4, Ext(0x47)},
      // F3 and F4: xterm, VT220, Linux console
      {"\x1BOR", 0, C, 3, Ext(0x3D)},
      {"\x1B[13~", 0, C, 5, Ext(0x3D)},
      {"\x1B[[C", 0, C, 4, Ext(0x3D)},
      {"\x1BOS", 0, C, 3, Ext(0x3E)},
      {"\x1B[14~", 0, C, 5, Ext(0x3E)},
      {"\x1B[[D", 0, C, 4, Ext(0x3E)},
      {"\x1B[15~", 0, C, 5, Ext(0x3F)},
      {"\x1B[[E", 0, C, 4, Ext(0x3F)},
      {"\x1B[17~", 0, C, 5, Ext(0x40)},
      {"\x1B[18~", 0, C, 5, Ext(0x41)},
      {"\x1B[19~", 0, C, 5, Ext(0x42)},
      {"\x1B[20~", 0, C, 5, Ext(0x43)},
      {"\x1B[21~", 0, C, 5, Ext(0x44)},
      {"\x1BOP", 0, C, 3, Ext(0x3B)},
      {"\x1B[[A", 0, C, 4, Ext(0x3B)},
      {"\x1B[12~", 0, C, 5, Ext(0x3C)},
      {"\x1Bn", 0, C, 2, Ext(0x31)},
      {"\x1BN", 0, C, 2, Ext(0x31)},
      {"\x1Bx", 0, C, 2, Ext(0x2D)},
      {"\x1BX", 0, C, 2, Ext(0x2D)},
      {"\x1Bq", 0, C, 2, Ext(0x10)},
      {"\x1Bm", 0, C, 2, Ext(0x32)},
      // Only the first key is taken.
      {"\x1B[Ax", 0, C, 3, Ext(0x48)},
      {"\x1B[19~\x1B[A", 0, C, 5, Ext(0x42)},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyDecoderTest, CharactersBackspaceAndEscape) {
  const Case cases[] = {
      {"a", 0, C, 1, "a"},
      {"ab", 0, C, 1, "a"},
      {"\r", 0, C, 1, "\r"},
      {"\x7F", 0, C, 1, "\b"},  // DEL from today's Backspace key
      {"\b", 0, C, 1, "\b"},
      {std::string(1, '\0'), 0, N, 1, ""},  // would read as the start of an extended key
      {"\x1B", 0, P, 0, ""},
      {"\x1B", 49, P, 0, ""},
      {"\x1B", 50, C, 1, "\x1B"},
      {"\x1B\x1B", 0, C, 1, "\x1B"},
      {"\x1B"
       "1",
       0, C, 1, "\x1B"},
      {"", 0, P, 0, ""},
      // UTF-8 from the sysop's terminal becomes code page 437
      {"\xC3\xA9", 0, C, 2, "\x82"},
      {"\xE2\x96\x91", 0, C, 3, "\xB0"},
      {"\xC3", 0, P, 0, ""},
      {"\xC3", 60, N, 1, ""},
      {"\xE2\x99\xA5", 0, N, 3, ""},  // a glyph of the low codes would be a control key
      {"\xE2\x82\xAC", 0, N, 3, ""},  // no PC character
      {"\xC3"
       "A",
       0, N, 1, ""},
      {"\xFF", 0, N, 1, ""},
      {"\x80", 0, N, 1, ""},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyDecoderTest, UnfinishedAndUnknownSequences) {
  const Case cases[] = {
      {"\x1B[", 10, P, 0, ""},
      {"\x1B[1", 10, P, 0, ""},
      {"\x1B[[", 10, P, 0, ""},
      {"\x1BO", 10, P, 0, ""},
      // The time is up: ESC was the Escape key (and ESC O the Alt-O key) after all.
      {"\x1B[", 60, C, 1, "\x1B"},
      {"\x1B[1", 60, C, 1, "\x1B"},
      {"\x1BO", 60, C, 2, Ext(0x18)},
      // Keys the door does not know are dropped whole.
      {"\x1B[24~", 0, N, 5, ""},
      {"\x1B[1;5A", 0, N, 6, ""},
      {"\x1B[200~", 0, N, 6, ""},
      {"\x1BOx", 0, N, 3, ""},
      {"\x1B[[Z", 0, N, 4, ""},
      {"\x1B[1\x01", 0, N, 3, ""},
      {"\x1B[" + std::string(40, '1'), 0, N, 42, ""},
  };
  for (const Case& c : cases) Check(c);
}

TEST(KeyDecoderTest, AStreamDecodesKeyByKey) {
  std::string stream = "y\x1B[A\x1BOR\xC3\x87\x1B[24~\x7F\x1BX\r";
  std::vector<std::string> keys;
  std::string_view rest = stream;
  while (!rest.empty()) {
    const KeyDecode d = DecodeKey(rest, 0);
    ASSERT_NE(d.Match, KeyMatch::Partial);
    ASSERT_GT(d.Length, 0u);
    if (d.Match == KeyMatch::Complete) keys.push_back(d.Key);
    rest.remove_prefix(d.Length);
  }
  const std::vector<std::string> expected = {"y",  Ext(0x48), Ext(0x3D), "\x80",
                                             "\b", Ext(0x2D), "\r"};
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace marlo::platform
