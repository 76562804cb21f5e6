#include "door/colour_codes.h"

#include <gtest/gtest.h>

namespace marlo::door {
namespace {

constexpr int kOn = kColourOn;

TEST(ColourSequenceTest, PiecesFollowThePcColourOrder) {
  struct Case {
    int Fg, Bg, Mode;
    const char* Expected;
  } cases[] =
      {
          {14, 1, kOn, "\x1B[1;33;44m"},  // yellow on blue
          {0, 0, kOn, "\x1B[0;30;40m"},
          {1, 4, kOn, "\x1B[0;34;41m"},
          {6, 7, kOn, "\x1B[0;33;47m"},
          {7, 3, kOn, "\x1B[0;37;46m"},
          {8, 2, kOn, "\x1B[1;30;42m"},
          {12, 5, kOn, "\x1B[1;31;45m"},
          {13, 6, kOn, "\x1B[1;35;43m"},
          {28, 9, kOn, "\x1B[1;37;40m"},  // values outside the tables: white, black
          {-1, -1, kOn, "\x1B[1;37;40m"},
          {4, 1, 0, "\x1B[1;37;40m"},  // no colour: always white on black
      };
  for (const Case& c : cases) {
    EXPECT_EQ(ColourSequence(c.Fg, c.Bg, c.Mode), c.Expected) << c.Fg << " on " << c.Bg;
  }
}

TEST(ColourCodesTest, PrefixPassScansOnceLeftToRight) {
  struct Case {
    const char* Text;
    const char* Plain;
  } cases[] = {
      {"100% of ***", "100% of ***"},  // prefixes without a code character are text
      {"%}y/N}", "y/N}"},              // the closing character is left for the span pass
      {"*%@a", "a"},
      {"%*@a", "a"},
      {"**@a", "*a"},
      {"%%@a", "%a"},
      {"%@", ""},
      // After "%*@" goes, the second "%*@" slides into position 1 and is only tested as a
      // two-character group there, so its "%" stays.
      {"%*@%*@", "%"},
      {"*", "*"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripCodePrefixes(c.Text), c.Plain) << c.Text;
}

// Escape sequences used in the expected forms below.
#define S7 "\x1B[0;37;40m"
#define S15 "\x1B[1;37;40m"
#define RST "\x1B[0m"

TEST(ColourCodesTest, RendersColouredAndPlainForms) {
  struct Case {
    const char* Name;
    const char* Text;
    int Fg, Bg;
    bool Blink, Codes;
    int Mode;
    const char* Coloured;
    const char* Plain;
  } cases[] = {
      {"blinking white span in light red", " Press (%}ENTER}) to Continue ", 12, 0, false, true,
       kOn, "\x1B[1;31;40m Press (" RST S15 "\x1B[5;37;40mENTER" RST "\x1B[1;31;40m) to Continue ",
       " Press (ENTER) to Continue "},
      {"codes off keeps every character", "a@b@", 7, 0, false, false, kOn, S7 "a@b@", "a@b@"},
      {"a code character without a twin is text", "mail@home", 7, 0, false, true, kOn,
       S7 "mail@home", "mail@home"},
      {"prefixed code character without a twin", "%@x", 7, 0, false, true, kOn, S7 "%@x", "x"},
      {"percent and stars are text", "100% ***", 7, 0, false, true, kOn, S7 "100% ***", "100% ***"},
      {"inner span ends in the call's colour", "}a@b@c}", 7, 0, false, true, kOn,
       S7 RST S15 "a" RST "\x1B[1;36;40mb" RST S7 "c" RST S7, "abc"},
      {"dark span", "*{x{", 15, 0, false, true, kOn, S15 RST "\x1B[0;33;40mx" RST S15, "x"},
      {"dark blinking span, *%", "*%^a^", 7, 0, false, true, kOn, S7 RST "\x1B[5;31;40ma" RST S7,
       "a"},
      {"dark blinking span, %*", "%*~a~", 7, 2, false, true, kOn,
       "\x1B[0;37;42m" RST "\x1B[5;34;42ma" RST "\x1B[0;37;42m", "a"},
      {"span on the call's background", "`go`", 7, 1, false, true, kOn,
       "\x1B[0;37;44m" RST "\x1B[1;32;44mgo" RST "\x1B[0;37;44m", "go"},
      {"bright blinking call", "Hi", 14, 0, true, false, kOn, "\x1B[1;33;40m\x1B[5;33;40mHi", "Hi"},
      {"dark blinking call", "Hi", 3, 1, true, false, kOn, "\x1B[5;36;44mHi", "Hi"},
      {"a blinking call blinks again after a span", "x{y{z", 10, 0, true, true, kOn,
       "\x1B[1;32;40m\x1B[5;32;40mx" RST "\x1B[1;33;40my" RST "\x1B[1;32;40m\x1B[5;32;40mz", "xyz"},
      {"overlapping spans", "{a}b{c}", 7, 0, false, true, kOn,
       S7 RST "\x1B[1;33;40ma" RST S15 "b" RST S7 "c" RST S7, "abc"},
      {"the plain form loses a code character the coloured form shows", "a%@ @b@", 7, 0, false,
       true, kOn, S7 "a" RST "\x1B[1;36;40m\x1B[5;36;40m " RST S7 "b@", "a b"},
      {"no colour: every sequence is white on black", "@a@", 12, 0, false, true, 0,
       S15 RST S15 "a" RST S15, "a"},
  };
  for (const Case& c : cases) {
    RenderedText out = RenderText(c.Text, c.Fg, c.Bg, c.Blink, c.Codes, c.Mode);
    EXPECT_EQ(out.Coloured, c.Coloured) << c.Name;
    EXPECT_EQ(out.Plain, c.Plain) << c.Name;
  }
}

#undef S7
#undef S15
#undef RST

}  // namespace
}  // namespace marlo::door
