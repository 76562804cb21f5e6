#include "platform/text_field.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace marlo::platform {
namespace {

TEST(TextFieldTest, UpperCaseTouchesOnlyLatinLetters) {
  EXPECT_EQ(UpperCase("john q. smith-99"), "JOHN Q. SMITH-99");
  EXPECT_EQ(UpperCase("\x81\xA4z{"), "\x81\xA4Z{");  // CP437 letters stay as they are
}

TEST(TextFieldTest, Trimming) {
  EXPECT_EQ(TrimRight("  ab c  "), "  ab c");
  EXPECT_EQ(TrimLeft("  ab c  "), "ab c  ");
  EXPECT_EQ(Trim("  ab c  "), "ab c");
  EXPECT_EQ(Trim("    "), "");
  EXPECT_EQ(TrimRight(""), "");
  EXPECT_EQ(Trim("\tx\t"), "\tx\t");  // only spaces are blanks
}

TEST(TextFieldTest, FitFieldFillsOrCuts) {
  EXPECT_EQ(FitField("AB", 5), "AB   ");
  EXPECT_EQ(FitField("ABCDEFG", 5), "ABCDE");
  EXPECT_EQ(FitField("", 3), "   ");
}

TEST(TextFieldTest, SameNameIgnoresCaseAndTrailingBlanks) {
  struct Case {
    const char* A;
    const char* B;
    bool Same;
  } cases[] = {
      {"JOHN SMITH", "john smith     ", true},
      {"JOHN SMITH", " JOHN SMITH", false},
      {"JOHN  SMITH", "JOHN SMITH", false},
      {"", "     ", true},
      {"JOHN", "JOHNNY", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameName(c.A, c.B), c.Same) << c.A << "|" << c.B;
}

TEST(TextFieldTest, ControlCharactersBecomeBlanksAndEverythingElseStays) {
  EXPECT_EQ(BlankControlCharacters(std::string("A\0B\x07"
                                               "C\x1B[2J\x7F\r\n\x1F",
                                               13)),
            "A B C [2J    ");
  EXPECT_EQ(BlankControlCharacters("\x80\xC9\xFE\xFF ~@{}"), "\x80\xC9\xFE\xFF ~@{}")
      << "code page 437 characters and printables";
}

TEST(TextFieldTest, HasControlCharactersFindsWhatWouldBeBlanked) {
  EXPECT_TRUE(HasControlCharacters("Board\x1B[2J"));
  EXPECT_TRUE(HasControlCharacters(std::string("A\0B", 3)));
  EXPECT_TRUE(HasControlCharacters("\x7F"));
  EXPECT_FALSE(HasControlCharacters("\x80\xC9\xFE\xFF ~@{}"));
  EXPECT_FALSE(HasControlCharacters(""));
}

// Lines of LF or CR LF text, the last one with or without its end; a CR inside a line stays.
TEST(TextFieldTest, TakeLineTakesOneLineAtATime) {
  std::string_view rest = "one\r\ntwo\n\nthree\rfour\r\nlast";
  std::vector<std::string_view> lines;
  while (!rest.empty()) lines.push_back(TakeLine(rest));
  EXPECT_EQ(lines, (std::vector<std::string_view>{"one", "two", "", "three\rfour", "last"}));
  std::string_view ended = "only\n";
  EXPECT_EQ(TakeLine(ended), "only");
  EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace marlo::platform
