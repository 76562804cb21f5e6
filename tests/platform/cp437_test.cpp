#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

TEST(Cp437Test, GlyphsOfTheDoorsCharacters) {
  struct Case {
    int Code;
    char32_t Unicode;
  } cases[] = {
      {0, U' '},        {1, U'\u263A'},   {3, U'\u2665'},   {4, U'\u2666'},   {5, U'\u2663'},
      {6, U'\u2660'},   {7, U'\u2022'},   {9, U'\u25CB'},   {10, U'\u25D9'},  {24, U'\u2191'},
      {25, U'\u2193'},  {26, U'\u2192'},  {27, U'\u2190'},  {31, U'\u25BC'},  {'A', U'A'},
      {'~', U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {176, U'\u2591'}, {179, U'\u2502'},
      {183, U'\u2556'}, {189, U'\u255C'}, {196, U'\u2500'}, {201, U'\u2554'}, {205, U'\u2550'},
      {213, U'\u2552'}, {219, U'\u2588'}, {225, U'\u00DF'}, {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.Code)), c.Unicode) << c.Code;
}

TEST(Cp437Test, EveryCodeButZeroReadsBackFromItsGlyph) {
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
  EXPECT_EQ(UnicodeToCp437(U' '), ' ');
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);  // the euro sign is not in the PC's set
  EXPECT_EQ(UnicodeToCp437(U'\u4E00'), -1);
}

TEST(Cp437Test, Utf8Encoding) {
  struct Case {
    char32_t Ch;
    const char* Utf8;
  } cases[] = {{U'A', "A"},
               {U'\u00C7', "\xC3\x87"},
               {U'\u2665', "\xE2\x99\xA5"},
               {U'\U0001F0A1', "\xF0\x9F\x82\xA1"}};
  for (const Case& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.Ch);
    EXPECT_EQ(out, std::string("x") + c.Utf8);
  }
}

}  // namespace
}  // namespace marlo::platform
